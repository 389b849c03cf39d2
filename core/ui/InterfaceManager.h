#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace varko {

class Button;

// The screen navigator: screens by name, a history stack, back rules, detours (sub-histories)
// and scene entries.
class InterfaceManager : public Component {
 public:
  struct InterfaceObject {
    std::string name;
    Handle<Object> main;
    std::vector<Handle<Object>> subInterface;
    bool initializeWithThis = false;
    // Scene paths of `main` and `subInterface`, resolved when the navigator wakes.
    std::string mainPath;
    std::vector<std::string> subInterfacePaths;
  };

  struct InterfaceHistoric {
    enum class HistoricType { KeepOtherInterfaces = 0, Scene = 1 };
    std::string name;
    bool scene = false;
    std::function<void()> onPrevious;
    bool subHistoric = false;
    bool keepOtherInterfaces = false;

    InterfaceHistoric() = default;
    explicit InterfaceHistoric(std::string n) : name(std::move(n)) {}
    InterfaceHistoric(std::string n, HistoricType type)
        : name(std::move(n)),
          scene(type == HistoricType::Scene),
          keepOtherInterfaces(type == HistoricType::KeepOtherInterfaces) {}
    InterfaceHistoric(std::string n, std::function<void()> action)
        : name(std::move(n)), onPrevious(std::move(action)) {}
  };

  enum class InterfaceAction { Free = 0, DontBack = 1, DontBackAndroidButton = 2 };

  // Public settings, in declaration order; a scene's navigator hands these to the survivor.
  Event<const std::string&> onChangeInterface;
  std::function<void()> onPreviousClickInScene;
  std::function<void()> onPreviousCurrentInterface;
  std::vector<InterfaceObject> interfaceObjects;
  std::vector<std::string> interfacesDontBack;
  InterfaceAction interfaceAction = InterfaceAction::Free;

  void Load(const SceneValues& values) override;

  void Init(bool resetHistoric = true);
  void SetInterface(const std::string& name = "DeactiveAll", bool keepOthersInterfaces = false,
                    bool setOnHistoric = true);
  void SetPreviousInterface();

  std::string GetActiveInterface() const;
  std::string GetPreviousInterface() const;
  const InterfaceObject* CurrentInterface() const { return _hasCurrent ? &_currentInterface : nullptr; }
  Object* GetInterface(const std::string& name) const;
  // Whether a scene holds the screen (asked without logging a missing one).
  bool HasInterface(const std::string& name) const { return Match(name) != nullptr; }
  template <class T>
  T* GetInterface(const std::string& name) const {
    Object* o = GetInterface(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  Object* GetInterfaceGO(const std::string& name) const { return GetInterface(name); }
  Object* GetSubInterface(const std::string& interfaceName, const std::string& subInterfaceName) const;
  Object* FindChild(const std::string& path, const std::string& interfaceName = "") const;
  template <class T>
  T* FindChild(const std::string& path, const std::string& interfaceName = "") const {
    Object* o = FindChild(path, interfaceName);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // The button at the child path of the current (or named) screen.
  Button* FindButton(const std::string& path, const std::string& interfaceName = "") const;
  // The T of the child of `parentPath` named after its component's type name ("Button" holding
  // a Button), under the current (or named) screen.
  template <class T>
  T* FindForTypeChild(const std::string& parentPath, const std::string& interfaceName = "") const {
    Object* parent = FindChild(parentPath, interfaceName);
    if (!parent) return nullptr;
    for (const auto& child : parent->children())
      if (T* t = child->GetComponent<T>(); t && t->typeName() == child->name()) return t;
    return nullptr;
  }
  // Whether the pointer is over a touch target of the current screen.
  bool ClickOnInterface() const;

  void AddHistoric(InterfaceHistoric entry);
  void RemoveHistoricLastOne();
  void ResetHistoric();
  void AddPreviousAction(std::function<void()> action);
  void AddPreviousAction(const std::string& interfaceName, std::function<void()> action);
  void ResetPreviousAction();

  void StartSubHistoric();
  bool ResetSubHistoric();
  void CancelSubHistoric();
  void AddSubHistoricCallback(std::function<void()> callback);
  bool subHistoricActive() const { return _subHistoricActive; }

  bool AnyThisInterfacesOn(const std::vector<std::string>& names) const;
  void ActiveAll();
  std::string GetCurrentSceneName() const;
  void DeactivateInterface(const std::string& name, bool onHistoric = false);

  // Modal feedback: the loading overlay, confirm, warning and progress pop-ups and the
  // connection-error window. Pop-ups are children of the current screen's root.
  void SetLoading(bool active, const std::string& messageKey = "", bool opaque = false);
  bool IsLoading() const;
  void ShowConfirm(const std::string& messageKey, std::function<void()> onConfirm,
                   std::function<void()> onCancel = nullptr, const std::string& confirmKey = "",
                   const std::string& cancelKey = "");
  void ShowWarning(const std::string& messageKey, std::function<void()> onConfirm = nullptr);
  void ShowWarningWithText(const std::string& message, std::function<void()> onConfirm = nullptr);
  void CreateWarning(const std::string& message, bool isKey, std::function<void()> onConfirm = nullptr);
  bool isShowingWarningOrConfirm() const;
  void ShowProgressPopUp(const std::string& messageKey, std::function<void()> onCancel = nullptr);
  void DestroyProgressPopUp();
  void ShowConnectionError();
  void DestroyConnectionError();
  bool ConnectionErrorWindowExists() const;

  const std::vector<InterfaceHistoric>& history() const { return _interfaceHistoricTree; }
  // Observers of every screen switch (the program's --print-screens, tests) and the canvas
  // fixer's restore hook live in the runtime's AppContext (screenSwitched, restoreStandardCanvas).

  // Copies the public settings of `source` onto this navigator (private state stays).
  void CopyPublicFrom(const InterfaceManager& source, const std::vector<std::string>& keep);
  static const std::vector<std::string>& PublicFieldNames();

 protected:
  void Awake() override;
  void Update() override;

 private:
  const InterfaceObject* Match(const std::string& name) const;
  void Show(const InterfaceObject& screen, bool active);
  bool IsDontBack(const std::string& name) const;
  void PopMarked();
  void ResolvePaths();
  void LoadPopUpTemplates();
  Object* CurrentRoot() const;
  Object* FindPopUp(const std::string& word) const;
  Object* MakePopUp(const std::string& templateName);
  Object* FetchReusable(Handle<Object>& remembered, const std::string& word, const std::string& templateName);
  void DestroyPopUp(Object* popUp);

  bool _subHistoricActive = false;
  std::function<void()> _subHistoricCallback;
  std::vector<InterfaceHistoric> _interfaceHistoricTree;
  InterfaceObject _lastInterface;
  bool _hasLast = false;
  bool _enterInSceneHistoric = false;
  Handle<Object> _eventSystem;
  InterfaceObject _currentInterface;
  bool _hasCurrent = false;
  bool _templatesLoaded = false;
  Handle<Object> _lastWarningPopUp;
  Handle<Object> _lastProgressPopUp;
};

// Copies every public field of `source` onto `destination`, except those in `keepFieldsName`.
inline InterfaceManager* CopyComponent(const InterfaceManager& source, InterfaceManager& destination,
                                       const std::vector<std::string>& keepFieldsName) {
  destination.CopyPublicFrom(source, keepFieldsName);
  return &destination;
}

}  // namespace varko
