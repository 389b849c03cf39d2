#include "core/net/Database.h"


namespace varko {

void Database::Init() {}

}  // namespace varko
