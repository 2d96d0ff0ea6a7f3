#pragma once
// The window that shows a file in the text editor.

#include "core/streams/streamfile.h"
#include "viewers/text/syntax/syntax_lexer.h"

#include <vector>

namespace zq {

class zq_app;

// The lexers that all text windows share.
std::vector<owned<zq_syntax_lexer>> make_syntax_lexers();

// The suffix of the file's name chooses the highlighting.
void make_text_window(zq_app& app, owned<zq_streamfile> file);

} // namespace zq
