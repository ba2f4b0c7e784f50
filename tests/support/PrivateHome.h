#pragma once
// A home folder of the process's own, so that no test or benchmark reads or writes the
// player's files: their settings file above all, which would replace the built-in phrases the
// tests expect. HOME and the XDG base folders name a fresh empty folder for as long as the
// object lives, and for every process started meanwhile; the folder is removed with it.

#include <string>

class PrivateHome {
  public:
    PrivateHome();
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

  private:
    std::string folder_;
};
