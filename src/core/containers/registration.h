#pragma once
// The start-up steps that give boxes, containers and their compare functions their stored ids.

namespace zq {

bool init_string();
void done_string();

bool init_data();
void done_data();

} // namespace zq
