#include "core/app/AppManager.h"
#include "core/net/Database.h"
#include "core/net/DownloadManager.h"
#include "core/storage/FileManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"

namespace varko {

// Getters of the core's own managers; the other areas define theirs beside their managers.
VARKO_DEFINE_MANAGER_GETTER(Database)
VARKO_DEFINE_MANAGER_GETTER(DownloadManager)
VARKO_DEFINE_MANAGER_GETTER(FileManager)
VARKO_DEFINE_MANAGER_GETTER(InterfaceManager)
VARKO_DEFINE_MANAGER_GETTER(LocalizationManager)

}  // namespace varko
