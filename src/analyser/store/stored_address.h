#pragma once
// Addresses in object streams: each kind is stored as an object of a class of its own.

#include "analyser/address.h"
#include "core/store/object_stream.h"

namespace zq {

void put_address(zq_object_stream& stream, Address at, field_name name = {});

// Reads the addresses of one analysis, which must all be of one kind. Anything else fails the stream.
class address_reader {
public:
    explicit address_reader(zq_object_stream& stream) : stream_(stream) {}

    // A stored null gives the invalid address.
    Address get(field_name name = {});

    // The invalid address is an error too.
    Address get_valid(field_name name = {});

    // For addresses that were read some other way.
    void expect_kind(address_kind kind);

    // Invalid until an address has been read.
    address_kind kind() const { return kind_; }

private:
    zq_object_stream& stream_;
    address_kind kind_ = address_kind::invalid;
};

} // namespace zq
