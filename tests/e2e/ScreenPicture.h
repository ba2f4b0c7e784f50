#pragma once
// Windows read off screenshots of a desktop, as a player sees them: compared with a picture
// of the same desktop taken before any window showed, every pixel that differs clearly
// belongs to a window, its frame or its title bar. This holds for windows the test cannot ask
// a display server about (a Wayland client of a nested compositor) as for X11 ones.

#include <optional>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>

// The smallest rectangle holding every pixel of `shot` that differs clearly from `empty`,
// leaving out the `ignored` rectangles (where a compositor draws the pointer, now and when
// `empty` was taken); null when none differs.
QRect ShownRect(const QImage& shot, const QImage& empty, const std::vector<QRect>& ignored = {});

// The centre of the error icon's red disc among the pixels of `shot` that differ from
// `empty`; nothing when no such pixel is red.
std::optional<QPoint> RedIconCentre(const QImage& shot, const QImage& empty);
