#pragma once
// Whether a file is shown in the binary views or in the text editor.

namespace zq {

enum class file_open_mode { automatic, binary, text };

} // namespace zq
