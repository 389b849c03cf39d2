/*
 * Hands out objects from a stack of handles and takes them back, building a new one only when no
 * live pooled object is left. Handles let the pool notice objects destroyed while they waited.
 */
#include "platform/ui/ObjectPool.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace varko {

Object* ObjectPool::Get(Runtime& runtime, Object* parent) {
  while (!_pool.empty()) {
    Object* o = _pool.back().Get();
    _pool.pop_back();
    if (!o || o->destroyed()) continue;
    if (parent && o->parent() != parent) o->SetParent(parent);
    o->SetActive(true);
    return o;
  }
  Object* o = nullptr;
  if (!_path.empty()) o = runtime.InstantiateTemplate(_path, parent);
  else if (!_description.is_null()) o = runtime.Instantiate(_description, parent);
  if (o) ++_created;
  return o;
}

void ObjectPool::Return(Object* o) {
  if (!o || o->destroyed()) return;
  // A second return of the same object is ignored; otherwise Get could hand it to two users.
  for (auto& h : _pool)
    if (h.Get() == o) return;
  o->SetActive(false);
  if (Object* root = _root.Get(); root && o->parent() != root) o->SetParent(root);
  _pool.push_back(o->handle());
}

size_t ObjectPool::pooledCount() {
  std::erase_if(_pool, [](const Handle<Object>& h) { return !h.Get() || h.Get()->destroyed(); });
  return _pool.size();
}

}  // namespace varko
