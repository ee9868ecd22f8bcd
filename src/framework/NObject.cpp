#include "framework/NObject.h"

namespace {
// A plain counter: framework objects are created on the main thread only.
uint32_t g_lastObjectId = 0;
}  // namespace

NObject::NObject() : m_objectId(++g_lastObjectId) {}

NObject::~NObject() = default;
