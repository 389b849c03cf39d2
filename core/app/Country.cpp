/*
 * Asks the runtime's application object for the accounts contract on every call, and answers BR
 * when either of them is missing.
 */
#include "core/app/Country.h"

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"

namespace varko {

DatabaseModel::CountryCode CurrentCountry(Runtime& runtime) {
  AppManager* app = AppManager::GetInstance(runtime);
  const AccountsContract* accounts = app ? app->Get<AccountsContract>() : nullptr;
  return accounts ? accounts->CurrentCountry() : DatabaseModel::CountryCode::BR;
}

}  // namespace varko
