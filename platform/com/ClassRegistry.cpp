/*
 * Keeps the factories in one process-wide map keyed by the text of the class id; creating an
 * object looks up its factory, runs it and queries the result.
 */
#include "platform/com/ClassRegistry.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace {
std::unordered_map<std::string, ComClassFactory>& Registry() {
    // Built on first use, so a static initialiser elsewhere can register a class early.
    static std::unordered_map<std::string, ComClassFactory> registry;
    return registry;
}
}  // namespace

void RegisterComClass(const TGUID& clsid, ComClassFactory factory) {
    Registry()[GuidToString(clsid)] = std::move(factory);
}

void UnregisterComClass(const TGUID& clsid) {
    Registry().erase(GuidToString(clsid));
}

HRESULT CoCreateInstance(const TGUID& clsid, const TGUID& iid, std::shared_ptr<IUnknown>* object) {
    // Cleared first, so both early failures leave the caller a null pointer.
    object->reset();
    const auto found = Registry().find(GuidToString(clsid));
    if (found == Registry().end()) {
        return REGDB_E_CLASSNOTREG;
    }
    const std::shared_ptr<IUnknown> created = found->second();
    if (!created) {
        return E_FAIL;
    }
    return created->QueryInterface(iid, object);
}
