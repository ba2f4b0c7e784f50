/*
 * Serves a byte array as a forward-only stream: each read copies the next bytes and advances a
 * position that stays within the array.
 */
#include "platform/com/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace {

class TMemoryStream : public IStream, public std::enable_shared_from_this<TMemoryStream> {
  public:
    explicit TMemoryStream(const QByteArray& bytes) : bytes_(bytes) {}

    HRESULT QueryInterface(const TGUID& iid, std::shared_ptr<IUnknown>* object) override {
        if (iid == IUnknown::IID || iid == IStream::IID) {
            *object = AsInterface<IStream>(shared_from_this());
            return S_OK;
        }
        object->reset();
        return E_NOINTERFACE;
    }

    HRESULT Read(void* buffer, uint32_t size, uint32_t* read) override {
        if (!buffer) {
            return E_POINTER;
        }
        // Asked for 8 bytes with 3 left, it copies 3 and returns S_FALSE. That passes SUCCEEDED,
        // so a reader must look at the count to notice a short read.
        const qsizetype count = std::min<qsizetype>(size, bytes_.size() - position_);
        std::memcpy(buffer, bytes_.constData() + position_, static_cast<size_t>(count));
        position_ += count;
        if (read) {
            *read = static_cast<uint32_t>(count);
        }
        return count == static_cast<qsizetype>(size) ? S_OK : S_FALSE;
    }

  private:
    const QByteArray bytes_;
    qsizetype position_ = 0;
};

}  // namespace

std::shared_ptr<IStream> CreateMemoryStream(const QByteArray& bytes) {
    // QueryInterface calls shared_from_this, which needs the object to be owned by a shared_ptr.
    return std::make_shared<TMemoryStream>(bytes);
}
