#pragma once
// A font that is the application's for a while.

#include <QFont>

// While it lives, the application's font is `font`; then again the one before. For building a
// line edit in its own font: Qt's lays its text out once in the application's font as it is
// built, before it takes its own, and every font size loaded costs a match against every
// installed font (some milliseconds where a desktop's thousands are). The application's font
// is Qt's own setting from then on: it no longer follows a change of the desktop's font while
// the program runs.
class TScopedApplicationFont {
  public:
    explicit TScopedApplicationFont(const QFont& font);
    ~TScopedApplicationFont();
    TScopedApplicationFont(const TScopedApplicationFont&) = delete;
    TScopedApplicationFont& operator=(const TScopedApplicationFont&) = delete;

  private:
    QFont before_;
};
