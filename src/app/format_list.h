#pragma once
// Every view that a binary file is offered to. A new format is one more line in format_list.cpp.

#include "viewers/view_factory.h"

namespace zq {

// In the order of the "select mode" dialog; the first is shown when the window opens.
view_factory_list format_list();

} // namespace zq
