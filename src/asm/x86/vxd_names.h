#pragma once
// The names of the Windows 95/98 virtual device drivers and of their services.

#include <cstdint>
#include <span>

namespace zq {

struct vxd_service {
    std::uint16_t number;
    const char* name; // without the driver's own prefix
};

struct vxd_entry {
    std::uint16_t number;
    const char* name;
    std::span<const vxd_service> services;
};

// Both give null for a number that has no known name.
const vxd_entry* lookup_vxd(std::uint16_t number);
const char* lookup_vxd_service(const vxd_entry& vxd, std::uint16_t number);

} // namespace zq
