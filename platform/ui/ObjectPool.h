#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Component.h"

namespace varko {

class Runtime;

// A stack of objects made from one template (a template path under the scenes folder, or a
// description given by code). Get hands out a pooled object, activated, or a new one; Return
// hides an object and keeps it under the pool's root for reuse. Pooled objects keep their last
// content. Objects destroyed elsewhere are skipped.
class ObjectPool {
 public:
  void SetTemplate(std::string path) {
    _path = std::move(path);
    _description = nullptr;
  }
  void SetTemplate(nlohmann::json description) {
    _description = std::move(description);
    _path.clear();
  }
  bool hasTemplate() const { return !_path.empty() || !_description.is_null(); }
  // Where returned objects wait (inactive).
  void SetRoot(Object* root) { _root = root ? root->handle() : Handle<Object>(); }

  // nullptr when there is no template or it cannot be built.
  Object* Get(Runtime& runtime, Object* parent);
  void Return(Object* o);
  size_t pooledCount();
  // Objects built from the template so far.
  size_t createdCount() const { return _created; }

 private:
  std::string _path;
  nlohmann::json _description;
  Handle<Object> _root;
  std::vector<Handle<Object>> _pool;
  size_t _created = 0;
};

}  // namespace varko
