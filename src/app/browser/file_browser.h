#pragma once
// The dialog with a name line above the list of a directory. Moving in the list fills the line.

#include "ui/dialog.h"

#include <optional>

namespace zq {

class VfsListbox;
class zq_strinputfield;

class FileBrowser : public zq_dialog {
public:
    // The line and the list take up `inner`, from the top left; the rest is free for other widgets.
    void init(const bounds& area, view_size inner, std::string_view title, std::string_view url);

    // The name line as an absolute name in the list's file system; nothing when it is empty.
    std::optional<std::string> chosen_path() const;
    void sync_name();

private:
    std::string name_in_line() const;

    zq_strinputfield* line_ = nullptr;
    VfsListbox* list_ = nullptr;
};

} // namespace zq
