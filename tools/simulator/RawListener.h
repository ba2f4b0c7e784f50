#pragma once
// Something on the engine's port that is not the engine: a listener that answers every
// connection with another program's greeting, or one whose queue is full so that no
// connection is ever accepted.

#include <cstdint>
#include <thread>
#include <vector>

class RawListener {
  public:
    enum class Kind {
        Banner,       // accepts and greets as an SSH server does, then says nothing more
        NeverAccept,  // listens with its queue filled by a connection of its own
    };

    RawListener() = default;
    ~RawListener();
    RawListener(const RawListener&) = delete;
    RawListener& operator=(const RawListener&) = delete;

    // Listens on 127.0.0.1:port. False when it cannot.
    bool Start(uint16_t port, Kind kind);

  private:
    void Serve();

    int listener_ = -1;
    int wake_[2] = {-1, -1};  // written to end Serve
    std::vector<int> held_;   // connections kept open and never read
    std::thread server_;
};
