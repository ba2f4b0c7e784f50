#pragma once
// The font families of a list of preferences that the system has.

#include <QStringList>

// The families of `preferred` that fontconfig has a font of, in their order; all of
// `preferred` when it has none of them, for Qt's own fallback to choose from. A family that is
// not installed at the head of a font's list costs every text drawn in it one fallback search
// of fontconfig's for each script the text holds, only to end on a later family of the list.
QStringList InstalledFamilies(const QStringList& preferred);
