/*
 * Registers the search screen, its pages, their controllers and their smaller parts with the
 * module, each under a string equal to its class name.
 */
#include "home/search/SearchModule.h"

#include "core/app/AppContext.h"
#include "platform/runtime/Runtime.h"
#include "home/search/SearchListView.h"
#include "home/search/SearchNumberView.h"
#include "home/search/SearchOptionsView.h"
#include "home/search/SearchResultView.h"
#include "home/search/SearchView.h"

namespace varko {

void RegisterSearchComponents(ModuleRegistration& module) {
  module.components.Register<SearchView>("SearchView");
  module.components.Register<SearchController>("SearchController");
  module.components.Register<SearchCell>("SearchCell");
  module.components.Register<RangeSliderEvent>("RangeSliderEvent");
  // The two concrete list pages are registered, not their base SearchListView, whose pure virtual
  // methods keep it from being created.
  module.components.Register<SearchCheckboxView>("SearchCheckboxView");
  // One controller type serves both list pages, which differ only in radio() and their page names.
  module.components.Register<SearchListController>("SearchListController");
  module.components.Register<SearchRadioView>("SearchRadioView");
  module.components.Register<SearchNumberView>("SearchNumberView");
  module.components.Register<SearchNumberController>("SearchNumberController");
  module.components.Register<SearchOptionsView>("SearchOptionsView");
  module.components.Register<SearchOptionsController>("SearchOptionsController");
  module.components.Register<SearchResultView>("SearchResultView");
  module.components.Register<SearchResultController>("SearchResultController");
}

}  // namespace varko
