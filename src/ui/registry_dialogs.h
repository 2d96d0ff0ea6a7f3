#pragma once
// The dialogs in which the user changes the values of the settings registry.

#include "core/settings/registry_data.h"

namespace zq {

class registry_dialogs final : public registry_editor {
public:
    bool edit_dword(std::int32_t& value) override;
    bool edit_string(std::string& value) override;
    bool edit_raw() override;
    bool edit_palette_entry(color_pair& value) override;
};

} // namespace zq
