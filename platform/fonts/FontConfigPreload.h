#pragma once
// fontconfig's configuration and font list, read on a thread of their own at start.

#include <thread>

// From construction, reads fontconfig's configuration files and font caches (some
// milliseconds, most of it parsing XML) on a thread of its own, so that they are read while
// the display opens, which is mostly waiting for the display server. Wait() before the first
// font is asked for; the destructor waits too. Without a thread to read on, fontconfig reads
// them on first use, as without this.
class TFontConfigPreload {
  public:
    TFontConfigPreload();
    ~TFontConfigPreload();
    TFontConfigPreload(const TFontConfigPreload&) = delete;
    TFontConfigPreload& operator=(const TFontConfigPreload&) = delete;

    void Wait();

  private:
    std::thread reading_;
};
