#pragma once
// The sections, segments or objects of an image, and the translation between addresses and file offsets.

#include "analyser/address.h"

#include <map>
#include <string>
#include <vector>

namespace zq {

struct image_section {
    std::string name;
    Address start;
    std::uint64_t size = 0; // in memory
    file_offset offset = 0;
    file_offset file_size = 0; // how much of it, from its start, the file holds
    bool readable = true;
    bool writable = false;
    bool code = false;

    // The address behind it, or the highest one where there is none behind.
    Address end() const { return address_within(size); }
    Address file_data_end() const { return address_within(file_size); }

    Address address_within(std::uint64_t distance) const;
};

// Where sections overlap, the one added first holds. A lookup takes logarithmic time however many there are.
class section_map {
public:
    // A section is cut where it would leave its segment or the address space.
    void add(image_section section);

    const std::vector<image_section>& sections() const { return sections_; }
    // Over all sections; invalid while there is no such address.
    Address first_address() const { return first_; }
    Address last_address() const { return last_; }
    Address last_address_in_file() const { return last_in_file_; }

    const image_section* section_at(Address at) const;
    std::optional<file_offset> offset_of(Address at) const;
    // Invalid for an offset in no section.
    Address address_at(file_offset offset) const;

private:
    // Hands out each number once: to the first section that asks for it.
    class claims {
    public:
        void claim(std::uint64_t first, std::uint64_t count, std::size_t section);
        std::optional<std::size_t> holder_of(std::uint64_t number) const;

    private:
        struct piece {
            std::uint64_t last;
            std::size_t section;
        };

        std::map<std::uint64_t, piece> pieces_;        // by first number
        std::map<std::uint64_t, std::uint64_t> taken_; // the pieces joined into runs, first to last
    };

    std::vector<image_section> sections_;
    claims addresses_;
    claims offsets_;
    Address first_;
    Address last_;
    Address last_in_file_;
};

} // namespace zq
