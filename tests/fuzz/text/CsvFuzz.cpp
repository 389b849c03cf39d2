#include "core/text/CsvReader.h"
#include "core/text/LocalizationManager.h"
#include "core/text/TextConverter.h"
#include "core/text/TranslationTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace varko;

// Feeds arbitrary bytes to the CSV reader, the table parser and the text converter, and checks
// that an accepted table answers lookups and that a refused one leaves the table in use alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  for (const CsvLine& line : CsvReader::SplitCsvGrid(text)) {
    if (line.status != CsvLineStatus::Ok && line.errorOffset > text.size()) std::abort();
  }
  (void)TextConverter::ConvertText(text);

  LocalizationManager manager;
  if (!manager.ImportToDictionary("key,pt_br,es_pe,en_us\nyes,Sim,Sí,Yes\n")) std::abort();
  const bool accepted = manager.ApplyDownloadedTable(text);
  const TranslationTable::ParseResult parsed = TranslationTable::Parse(text);
  if (accepted != parsed.table.has_value()) std::abort();
  if (!accepted && manager.GetValue("yes") != "Sim") std::abort();
  if (accepted) {
    for (const std::string& key : parsed.table->Keys()) {
      (void)manager.GetValue(key);
      (void)manager.GetValueByCountry(key, DatabaseModel::CountryCode::PE);
    }
    (void)manager.FixCountryCurrency(static_cast<std::int64_t>(size) * 997, true);
  }
  return 0;
}
