#pragma once
// The whole screen of an X display, read by the test itself over its own connection: a
// picture taken this way costs a few milliseconds, where starting a screenshot program for
// each of the hundreds a desktop test takes cost most of its processor time.

#include <QImage>
#include <QString>

// The root window of `display` (":N") as it shows now; a null image when the display does
// not answer or its screen is not 24 or 32 bits deep.
QImage RootWindowPicture(const QString& display);
