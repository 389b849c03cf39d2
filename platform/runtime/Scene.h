/*
 * Owns the root objects of one scene through unique_ptr, so destroying the scene destroys them;
 * Runtime and Object are friends and can change the list that others only read.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace varko {

class Object;
class Runtime;

// A loaded scene: its name, build index and root objects.
class Scene {
 public:
  Scene(Runtime& runtime, std::string name, int buildIndex)
      : _runtime(runtime), _name(std::move(name)), _buildIndex(buildIndex) {}
  // Defined out of line because Object is only forward declared here, and deleting the roots needs
  // its full type.
  ~Scene();

  const std::string& name() const { return _name; }
  int buildIndex() const { return _buildIndex; }
  const std::vector<std::unique_ptr<Object>>& roots() const { return _roots; }
  Object* CreateRoot(std::string name);
  Object* FindRoot(const std::string& name) const;

 private:
  friend class Object;
  friend class Runtime;
  Runtime& _runtime;
  std::string _name;
  int _buildIndex;
  std::vector<std::unique_ptr<Object>> _roots;
};

}  // namespace varko
