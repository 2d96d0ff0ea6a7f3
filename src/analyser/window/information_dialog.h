#pragma once
// The statistics of an analysis.

#include "ui/view.h"

namespace zq {

class Analyser;

// The size of the analyser's large dialogs: five sixths of the application's.
view_size large_dialog_size();

void show_information(const Analyser& analyser);

} // namespace zq
