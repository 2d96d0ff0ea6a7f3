#pragma once
// Shows one node of an info document at a time, follows its cross-references and finds the way back.

#include "viewers/help/info_lexer.h"
#include "viewers/text/text_viewer.h"

namespace zq {

class zq_info_viewer : public zq_text_viewer {
public:
    void init(const bounds& area);

    // `file` is builtin_help_name or a path, relative to the document being shown, with or without the suffixes of a
    // manual. On failure a box says so and the page stays as it is.
    bool open_node(std::string_view file, std::string_view node);

    void draw() override;
    std::string_view default_palette_name() const override { return "help"; }

protected:
    bool handle_key(key_code key) override;
    std::string position_indicator() const override;

private:
    struct info_page {
        std::string path; // absolute, or builtin_help_name; empty before the first page
        std::string node;

        bool operator==(const info_page&) const = default;
    };

    struct info_history_entry {
        info_page page;
        text_viewport viewport;
    };

    std::string resolve(std::string_view file) const;
    // `asked_file` is the name that a failure is reported under.
    bool show_page(const info_page& page, std::string_view asked_file);
    void follow_xref();
    bool go_back();

    info_page page_;
    xref_map xrefs_;
    owned<zq_info_lexer> info_lexer_;
    std::vector<info_history_entry> history_;
};

} // namespace zq
