#pragma once
// The in-process class registry: which factory makes an object of a class id. Stands in for
// the machine-wide registration of controls.

#include <functional>
#include <memory>

#include "platform/com/Unknown.h"

using ComClassFactory = std::function<std::shared_ptr<IUnknown>()>;

// Registers (or replaces) the factory for a class id.
void RegisterComClass(const TGUID& clsid, ComClassFactory factory);
void UnregisterComClass(const TGUID& clsid);

// Creates an object of the class and queries it for `iid`. REGDB_E_CLASSNOTREG when no
// factory is registered, E_FAIL when the factory makes nothing.
HRESULT CoCreateInstance(const TGUID& clsid, const TGUID& iid, std::shared_ptr<IUnknown>* object);
