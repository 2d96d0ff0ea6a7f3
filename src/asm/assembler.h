#pragma once
// What a processor's assembler offers: the text of one instruction to every encoding that fits it.

#include "asm/cpu_address.h"
#include "core/bytes.h"
#include "core/object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zq {

// The base of the assemblers' records. A record goes only to the assembler that made it.
struct parsed_instruction {
    virtual ~parsed_instruction() = default;

protected:
    parsed_instruction() = default;
    parsed_instruction(const parsed_instruction&) = default;
    parsed_instruction& operator=(const parsed_instruction&) = default;
};

using encoding_candidate = byte_vector;

// Gives the value of a name, or nothing unless it understands the whole text.
using symbol_resolver = std::function<std::optional<std::uint32_t>(std::string_view text)>;

// After a failure, error_text() says why.
class Assembler : public Object {
public:
    // Null if the text is not understood.
    [[nodiscard]] virtual std::unique_ptr<parsed_instruction> parse_instruction(std::string_view text) = 0;
    // Every encoding of the instruction when it lies at `address`; empty if there is none.
    [[nodiscard]] virtual std::vector<encoding_candidate> encode_instruction(const parsed_instruction& instruction,
                                                                             CpuAddress address) = 0;
    virtual std::string_view name() const = 0;

    // Parses, then encodes.
    [[nodiscard]] std::vector<encoding_candidate> assemble(std::string_view text, CpuAddress address) {
        const std::unique_ptr<parsed_instruction> instruction = parse_instruction(text);
        return instruction ? encode_instruction(*instruction, address) : std::vector<encoding_candidate>{};
    }

    const std::string& error_text() const { return error_text_; }
    // An empty resolver knows no names.
    void set_symbol_resolver(symbol_resolver resolver) { resolver_ = std::move(resolver); }

protected:
    void set_error(std::string_view text) { error_text_ = text.substr(0, max_error_length); }
    const symbol_resolver& resolver() const { return resolver_; }

private:
    static constexpr std::size_t max_error_length = 255;

    symbol_resolver resolver_;
    std::string error_text_;
};

} // namespace zq
