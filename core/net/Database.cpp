#include "core/net/Database.h"

#include "core/app/AppManager.h"

namespace varko {

VARKO_DEFINE_MANAGER_GETTER(Database)

void Database::Init() {}

}  // namespace varko
