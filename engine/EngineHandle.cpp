#include "engine/EngineHandle.h"

EngineHandle::~EngineHandle() {
    if (easy_) {
        Curl().easy_cleanup(easy_);
    }
}

CURL* EngineHandle::Get() {
    if (!easy_) {
        easy_ = Curl().easy_init();
    }
    return easy_;
}

void EngineHandle::Finished(bool succeeded) {
    if (!succeeded && easy_) {
        Curl().easy_cleanup(easy_);
        easy_ = nullptr;
    }
}
