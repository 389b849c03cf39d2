/*
 * Defines the constructors of a plain record that describes one download. They differ only in
 * which optional fields they accept; a field not passed keeps its default from the class
 * definition.
 */
#include "core/net/DownloadAndSave.h"

#include <utility>

namespace varko {

// Address and path are both strings, so the compiler does not notice swapped arguments. Leaving
// out the size keeps it at 0, which is not negative and so does not ask the server for a length.
DownloadAndSave::DownloadAndSave(std::string u, std::string p) : url(std::move(u)), saveOnPath(std::move(p)) {}
DownloadAndSave::DownloadAndSave(std::string u, std::string p, int s)
    : url(std::move(u)), saveOnPath(std::move(p)), size(s) {}
DownloadAndSave::DownloadAndSave(std::string u, std::string p, std::string f)
    : url(std::move(u)), saveOnPath(std::move(p)), filename(std::move(f)) {}
DownloadAndSave::DownloadAndSave(std::string u, std::string p, int s, std::string f)
    : url(std::move(u)), saveOnPath(std::move(p)), filename(std::move(f)), size(s) {}
DownloadAndSave::DownloadAndSave(std::string u, std::string p, int s, std::string f, bool e)
    : url(std::move(u)), saveOnPath(std::move(p)), filename(std::move(f)), size(s), encode(e) {}
DownloadAndSave::DownloadAndSave(std::string u, std::string p, std::string f, std::string x)
    : url(std::move(u)), saveOnPath(std::move(p)), filename(std::move(f)), extension(std::move(x)) {}
DownloadAndSave::DownloadAndSave(std::string u, std::string p, int s, std::string f, std::string x)
    : url(std::move(u)), saveOnPath(std::move(p)), filename(std::move(f)), size(s), extension(std::move(x)) {}

}  // namespace varko
