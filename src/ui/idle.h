#pragma once
// Background work, done in small slices between keys. A slice never draws: it marks views dirty and calls
// background_repaint.request(), and the idle steps repaint the application when that is due.

#include "ui/repaint_pacer.h"

namespace zq {

class Object;

// The object's `idle` is called in turn until it is unregistered. A view is unregistered when it is finished.
void idle_register(Object& object);
void idle_unregister(Object& object);

// Runs one slice and answers whether it did any work. Waits a moment for input after a round in which nobody did.
bool idle_step();

bool init_idle();
void done_idle();

} // namespace zq
