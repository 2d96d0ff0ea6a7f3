#pragma once
// How the views of a binary file are made: a window offers its file to a list of factories, and so does each format.

#include "core/owned.h"
#include "ui/bounds.h"

#include <span>

namespace zq {

class zq_format_group;
class zq_streamfile;
class zq_view;

// Answers null when the file is not of its kind or the page does not apply. `group` will hold the view.
using view_factory = owned<zq_view> (*)(const bounds& area, zq_streamfile& file, zq_format_group& group);

using view_factory_list = std::span<const view_factory>;

} // namespace zq
