#pragma once
// Work the window's first frame does not need, held back until that frame is on screen.

#include <functional>

class QWidget;

// Runs `step` once, from the event loop, right after `window` has painted its first frame;
// never when the window is destroyed before it paints.
void AfterFirstFrame(QWidget& window, std::function<void()> step);
