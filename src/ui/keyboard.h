#pragma once
// Reading keys from the terminal in use and translating them into key codes.

#include "sys/raw_key.h"
#include "ui/keys.h"

#include <optional>

namespace zq {

// Resets the translation to the default pairs.
bool init_keyb();

// Costs no system call as a rule, so it may be asked at every step of a long computation.
bool keyb_key_waiting();

// Both wait for a key. A key without a code gives `key_none`.
raw_key keyb_read_raw_key();
key_code keyb_read_key();

// A raw key that several codes claim goes to the lowest of them.
key_code raw_key_to_key(raw_key raw);

// Adds a way to reach `key`, unless it has three already; without a raw key, removes them all.
void set_key_mapping(key_code key, std::optional<raw_key> raw);

// The raw key that the default pairs give `key`; a plain character is its own.
raw_key default_raw_key(key_code key);

} // namespace zq
