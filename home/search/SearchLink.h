#pragma once

#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Handle.h"

namespace varko {

class SearchController;
class SearchView;

// A search page's link to the "Search" screen, under which it opens: the screen's view and its
// controller, held by handle, so a page never reaches a screen object that has gone. A page binds
// it at every opening; its controller's requests go through the linked controller.
class SearchLink {
 public:
  // Finds the "Search" screen of the navigator; empty when it has none.
  void Bind(InterfaceManager* navigator);
  SearchView* view() const { return _view.Get(); }
  SearchController* controller() const;
  // The page changed a filter: the next return to the search screen refreshes it.
  void MarkForRefresh() const;
  // Back to the search screen, which runs its opening step (the refresh when marked).
  static void Back(InterfaceManager* navigator);

 private:
  Handle<SearchView> _view;
};

}  // namespace varko
