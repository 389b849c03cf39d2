/*
 * Holds the state of the vehicle search: fullSearchCategory has the values that can be chosen,
 * activeSearch the ids chosen per category and the texts that name them. Init prepares the labels
 * and lists and has to come first; later edits change activeSearch, which goes out as the filters
 * of each request except the one for vehicles. Replies to the refresh methods bring new values or
 * quantities into the lists, and the chosen ids decide what is marked active in replaced ones.
 * Failed refreshes are tried again after a wait, while getSearchInfo and getSearchResults hand
 * failures to their caller.
 */
#include "home/search/SearchController.h"

#include <algorithm>

#include "core/app/Country.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/Contracts.h"
#include "core/model/JsonMapping.h"
#include "core/net/Database.h"
#include "core/net/ReplyFailure.h"
#include "core/net/ServerReply.h"
#include "core/text/LocalizationManager.h"
#include "home/search/SearchText.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Task.h"

namespace varko {

using DatabaseModel::SearchValue;
using Category = SearchController::Category;

namespace {

// The translation key of each label; the index is the category's number, the Value and Km
// upper-bound labels follow at 18 and 19... (see LabelIndex).
constexpr std::array<const char*, 19> LABEL_KEYS = {
    "brand",       "model",    "",          "year",         "min-value-label", "gearbox", "version",
    "min-km-label", "color",   "fuel",      "single-owner", "armored",         "factory-warranty",
    "ipva",        "security", "technology", "comfort",     "varko-warranty",  "max-value-label"};
// Init uses this key in place of the empty Style entry of the table.
constexpr const char* MAX_KM_KEY = "max-km-label";

// Index of a label in the table above; -1 for none. The upper km label sits where the unused
// style slot is.
int LabelIndex(Category type, bool upper) {
  const int n = static_cast<int>(type);
  if (type == Category::Value && upper) return 18;
  if (type == Category::Km && upper) return static_cast<int>(Category::Style);
  // Style has no label of its own, so asking for it gives -1 although its slot holds the upper km
  // text.
  if (n < 0 || n > 17 || type == Category::Style) return -1;
  return n;
}

std::string CategoryName(Category type) {
  static constexpr std::array<const char*, 19> NAMES = {
      "Null",  "Brand", "Model",       "Style",   "Year",            "Value", "Gearbox",
      "Version", "Km",  "Color",       "Fuel",    "SingleOwner",     "Armored", "FactoryWarranty",
      "IPVA",  "Security", "Technology", "Comfort", "VarkoWarranty"};
  // The names begin with Null, so the number is raised by one: Brand, number 0, reads entry 1. A
  // number outside the table is printed as digits.
  const int n = static_cast<int>(type) + 1;
  return n >= 0 && n < static_cast<int>(NAMES.size()) ? NAMES[n] : std::to_string(static_cast<int>(type));
}

// True for the categories whose values are switched on one by one. Value and Km hold a pair of
// bounds and go through SetActiveRangeValues instead; Style has ids but no list of values.
bool IsListCategory(Category type) {
  return type != Category::Null && type != Category::Style && type != Category::Value && type != Category::Km &&
         static_cast<int>(type) >= 0 && static_cast<int>(type) <= 17;
}

// Reply handling of the requests that report failures through an error callback.
template <class R>
void ReadWithError(Runtime& runtime, const Reply& reply, const std::function<void(bool, const R*)>& onResponse,
                   const SearchController::OnError& onError) {
  // After a reported failure onResponse is not called. A reply that is no failure but cannot be
  // read still reaches onResponse, as false with a null pointer.
  if (ReportReplyFailure(runtime, reply, onError)) return;
  std::optional<R> record = reply.template ReadRecord<R>();
  // The pointer leads to a local record, so a receiver has to copy what it wants to keep after the
  // call.
  if (onResponse) onResponse(record.has_value(), record ? &*record : nullptr);
}

// Reply handling of the requests that report every failure through their result callback.
template <class R>
std::optional<R> ReadOrNothing(const Reply& reply) {
  return reply.template ReadRecord<R>();
}

}  // namespace

const char* SearchController::Endpoint(Operation op) {
  switch (op) {
    case Operation::FullSearchCategoryInfo: return "Search/getFullSearchCategoryInfo";
    case Operation::Optionals: return "Search/getOptionals";
    case Operation::SearchInfo: return "Search/getSearchInfo";
    case Operation::Vehicles: return "Search/getVehicles";
    case Operation::Models: return "Search/getModels";
    case Operation::Versions: return "Search/getVersions";
  }
  return "";
}

std::string SearchController::Translate(const std::string& key) const {
  AppManager* a = app();
  LocalizationManager* l = a ? a->GetLocalizationManager() : nullptr;
  // Without an application or a localization manager the key itself serves as the text.
  return l ? l->GetValue(key) : key;
}

DatabaseModel::CountryCode SearchController::Country() const { return CurrentCountry(runtime()); }

void SearchController::Init() {
  for (int i = 0; i < static_cast<int>(LABEL_KEYS.size()); ++i) {
    const std::string key = i == static_cast<int>(Category::Style) ? MAX_KM_KEY : LABEL_KEYS[i];
    // The label becomes the front part of the texts in activeSearch.names. Removal finds an entry
    // by building the same text again, so a label must not change while names made with it are
    // still listed.
    _labels[i] = Translate(key) + ":  ";
  }
  // OnEnable asks for nothing until this is set.
  _initialized = true;
  activeSearch = {};
  fullSearchCategory = {};
  // activeSearch must be empty by now, because the request sent here carries it as its filters.
  InitCheckboxAndRadioCategories();
  // The bounds of Value and Km come from constants and not from a reply, so they have to be put
  // back after fullSearchCategory was emptied.
  InitRangeOrNumberCategories();
  texturesToUnload = 0;
}

// Starts the search over but keeps the labels and the texture count, which Init would renew.
void SearchController::ClearSearch() {
  _vocabularyInFlight = false;
  activeSearch = {};
  fullSearchCategory = {};
  // Loading with names raises the generation, so the reply to a load sent before the clear is
  // ignored and cannot fill the lists from old filters.
  InitCheckboxAndRadioCategories();
  InitRangeOrNumberCategories();
}

std::string SearchController::Label(Category type, bool upper) const {
  const int i = LabelIndex(type, upper);
  return i < 0 ? std::string() : _labels[i];
}

// Points into fullSearchCategory, so callers change the stored list itself. Null and Style have no
// list and give a null pointer.
SearchController::Values* SearchController::GetCategory(Category type) {
  auto& f = fullSearchCategory;
  switch (type) {
    case Category::Brand: return &f.brand_category;
    case Category::Model: return &f.model_category;
    case Category::Year: return &f.year_category;
    case Category::Value: return &f.value_category;
    case Category::Gearbox: return &f.gearbox_category;
    case Category::Version: return &f.version_category;
    case Category::Km: return &f.km_category;
    case Category::Color: return &f.color_category;
    case Category::Fuel: return &f.fuel_category;
    case Category::SingleOwner: return &f.single_owner_category;
    case Category::Armored: return &f.armored_category;
    case Category::FactoryWarranty: return &f.factory_warranty_category;
    case Category::IPVA: return &f.ipva_category;
    case Category::Security: return &f.security_category;
    case Category::Technology: return &f.technology_category;
    case Category::Comfort: return &f.comfort_category;
    case Category::VarkoWarranty: return &f.varko_warranty_category;
    default: return nullptr;
  }
}

// Unlike GetCategory this also knows Style. In most categories the entries are the ids of chosen
// values; for Value and Km they are two numbers, the lower bound and then the upper one.
std::vector<int>* SearchController::GetActiveIds(Category type) {
  auto& a = activeSearch;
  switch (type) {
    case Category::Brand: return &a.brand;
    case Category::Model: return &a.model;
    case Category::Style: return &a.style;
    case Category::Year: return &a.year;
    case Category::Value: return &a.value;
    case Category::Gearbox: return &a.gearbox;
    case Category::Version: return &a.version;
    case Category::Km: return &a.km;
    case Category::Color: return &a.color;
    case Category::Fuel: return &a.fuel;
    case Category::SingleOwner: return &a.single_owner;
    case Category::Armored: return &a.armored;
    case Category::FactoryWarranty: return &a.factory_warranty;
    case Category::IPVA: return &a.ipva;
    case Category::Security: return &a.security;
    case Category::Technology: return &a.technology;
    case Category::Comfort: return &a.comfort;
    case Category::VarkoWarranty: return &a.varko_warranty;
    default: return nullptr;
  }
}

// The result holds copies, so changing them does not reach the stored list.
SearchController::Values SearchController::GetActiveSearchValuesOfSpecificCategory(const Values& list) {
  Values out;
  for (const SearchValue& v : list)
    if (v.active) out.push_back(v);
  return out;
}

SearchController::Values SearchController::GetActiveValuesOfCategory(Category type) {
  Values* list = GetCategory(type);
  if (!list) {
    Log::Error("Invalid category type: " + CategoryName(type));
    return {};
  }
  return GetActiveSearchValuesOfSpecificCategory(*list);
}

std::string SearchController::ActiveNamesSummary(Category type) {
  std::vector<std::string> names;
  for (const SearchValue& v : GetActiveValuesOfCategory(type)) names.push_back(searchtext::Upper(v.nome));
  return searchtext::JoinComma(names);
}

void SearchController::Remove(std::vector<std::string>& names, const std::string& text) {
  auto it = std::find(names.begin(), names.end(), text);
  if (it != names.end()) names.erase(it);
}

// Takes out one occurrence: removing 3 from 3, 5, 3 leaves 5, 3. An id that is not there changes
// nothing.
void SearchController::RemoveId(std::vector<int>& ids, int id) {
  auto it = std::find(ids.begin(), ids.end(), id);
  if (it != ids.end()) ids.erase(it);
}

// Changes activeSearch only; the active flag of the value in the stored list is up to the caller.
void SearchController::AddActiveValue(Category type, const SearchValue& value) {
  std::vector<int>* ids = IsListCategory(type) ? GetActiveIds(type) : nullptr;
  if (!ids) {
    Log::Error("Add Active Value: wrong category");
    return;
  }
  // Appended without a look for duplicates, so a value already chosen must not be added again.
  ids->push_back(value.id);
  const std::string text = Label(type) + value.nome;
  auto& names = activeSearch.names;
  // Texts are kept unique: two values with the same label and name share one entry.
  if (std::find(names.begin(), names.end(), text) == names.end()) names.push_back(text);
}

void SearchController::RemoveActiveValue(Category type, const SearchValue& value) {
  std::vector<int>* ids = IsListCategory(type) ? GetActiveIds(type) : nullptr;
  if (!ids) {
    Log::Error("Remove Active Value: wrong category");
    return;
  }
  RemoveId(*ids, value.id);
  Remove(activeSearch.names, Label(type) + value.nome);
}

void SearchController::RemoveAllActiveValues(Category type) {
  std::vector<int>* ids = IsListCategory(type) ? GetActiveIds(type) : nullptr;
  Values* list = ids ? GetCategory(type) : nullptr;
  if (!list) {
    Log::Error("Remove All Active Value: wrong category");
    return;
  }
  // The active flags in the stored list decide what is removed. Unlike RemoveActiveValue, this
  // also clears the flag.
  for (SearchValue& v : *list) {
    if (!v.active) continue;
    Remove(activeSearch.names, Label(type) + v.nome);
    RemoveId(*ids, v.id);
    v.active = false;
  }
}

std::string SearchController::ThousandsMark(long long value) {
  // The sign is set aside so that it is not counted as a digit: -1500 becomes "-1.500", and -500
  // stays "-500" where counting the sign would give "-.500".
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() > 3) digits.insert(digits.size() - 3, ".");
  return value < 0 ? "-" + digits : digits;
}

std::string SearchController::PriceText(long long value) const {
  AppManager* a = app();
  LocalizationManager* l = a ? a->GetLocalizationManager() : nullptr;
  // Without a localization manager the amount appears with the thousands mark alone and no
  // currency.
  return l ? l->FixCountryCurrency(static_cast<std::int64_t>(value), true) : ThousandsMark(value);
}

void SearchController::SetActiveRangeValues(Category type, const SearchValue& minValue, const SearchValue& maxValue) {
  if (type != Category::Km && type != Category::Value) return;
  // The ids of these two categories are the bounds themselves, lower first. GetActiveIds knows
  // both types let through above, so the pointer is not null.
  std::vector<int>& ids = *GetActiveIds(type);
  const bool km = type == Category::Km;
  auto text = [&](bool upper, int bound) {
    return Label(type, upper) + (km ? ThousandsMark(bound) : PriceText(bound));
  };
  // Fewer than two ids means that no range was set before, so there are no earlier texts to take
  // out.
  if (ids.size() < 2) {
    ids = {minValue.id, maxValue.id};
  } else {
    // The old texts are rebuilt from the old bounds, so they must go before the ids are
    // overwritten. When km changes from 0 and 50000 to 10000 and 50000, the texts ending in "0"
    // and "50.000" are removed, and those ending in "10.000" and "50.000" are added below.
    Remove(activeSearch.names, text(false, ids[0]));
    Remove(activeSearch.names, text(true, ids[1]));
    ids[0] = minValue.id;
    ids[1] = maxValue.id;
  }
  activeSearch.names.push_back(text(false, minValue.id));
  activeSearch.names.push_back(text(true, maxValue.id));
}

void SearchController::InitRangeOrNumberCategories() {
  // Each range is a list of exactly two values, the lowest bound and then the highest, with the
  // number itself kept in id.
  auto range = [](int max) {
    Values v(2);
    v[0].id = 0;
    v[0].nome = "min";
    v[1].id = max;
    v[1].nome = "max";
    return v;
  };
  fullSearchCategory.value_category = range(PRICE_MAX);
  fullSearchCategory.km_category = range(KM_MAX);
}

std::string SearchController::PageJson(const std::vector<int>& ids) {
  // A fresh list takes only the ids, so whatever else the caller's list holds is not sent.
  DatabaseModel::ObjectList page;
  page.int_values = ids;
  return DatabaseModel::ToJson(page);
}

SqlParameters SearchController::Fields(Operation op, const std::string& extra) const {
  SqlParameters p;
  AppManager* a = app();
  auto* accounts = a ? a->Get<AccountsContract>() : nullptr;
  if (accounts && accounts->HasUser()) p.Set("user_id", std::to_string(accounts->UserId()));
  LocalizationManager* l = a ? a->GetLocalizationManager() : nullptr;
  // Without a localization manager the request goes out in pt_br.
  const std::string language(LocalizationManager::LanguageName(
      l ? l->CurrentLanguage() : LocalizationManager::AppLanguage::pt_br));
  const std::string country(DatabaseModel::CountryCodeName(Country()));
  // The ids in extra already say which vehicles are wanted, so this request carries neither the
  // filters nor the country.
  if (op == Operation::Vehicles) {
    p.Set("vehicle_ids", extra);
    p.Set("language", language);
    return p;
  }
  // Read when the request is built, so a retry sends the choices as they stand then, not those of
  // the first attempt.
  p.Set("filters", DatabaseModel::ToJson(activeSearch));
  if (op == Operation::FullSearchCategoryInfo) p.Set("get_names", extra);
  if (op == Operation::FullSearchCategoryInfo || op == Operation::Optionals) p.Set("language", language);
  p.Set("country", country);
  return p;
}

// What extra means depends on the operation: the get_names flag for FullSearchCategoryInfo, the
// ids as JSON for Vehicles, and nothing for the others, which ignore it.
void SearchController::Send(Operation op, const std::string& extra, OnReply onReply) {
  Database::Post(*this, Endpoint(op), Fields(op, extra), std::move(onReply));
}

void SearchController::RetryLater(RetryBackoff& backoff, std::function<void()> again) {
  const double wait = backoff.Next();
  // The wait and the function are passed as parameters, not captured: a coroutine keeps its
  // parameters in its own frame, while captures would be gone with the temporary lambda once it is
  // suspended.
  StartCoroutine([](double seconds, std::function<void()> fn) -> Task {
    co_await WaitForSeconds(seconds);
    fn();
  }(wait, std::move(again)));
}

// With true the reply replaces the lists, names included; with false it updates quantities and,
// when the reply has them, the models and versions.
void SearchController::InitCheckboxAndRadioCategories() { LoadFullCategories(true); }
void SearchController::RefreshCheckboxAndRadioCategories() { LoadFullCategories(false); }

void SearchController::OnEnable() {
  // A retry waiting while the search screen was hidden ended with it; the vocabulary still
  // missing is asked for again as the screen shows, so no filter page stays empty.
  if (_initialized && !searchUpdated && !_vocabularyInFlight) LoadFullCategories(!_namesLoaded);
}

void SearchController::LoadFullCategories(bool getNames) {
  // Stays false after a failure as well, which is what lets OnEnable ask again once no request is
  // under way.
  searchUpdated = false;
  _vocabularyInFlight = true;
  if (getNames) _namesLoaded = false;
  // Only a load with names starts a new generation. A refresh sent in generation 4 is dropped if a
  // clear has started generation 5 meanwhile, while two refreshes sent in generation 4 are both
  // accepted.
  const int generation = getNames ? ++_vocabularyGeneration : _vocabularyGeneration;
  Send(Operation::FullSearchCategoryInfo, getNames ? "1" : "0", [this, getNames, generation](const Reply& reply) {
    // A reply to a load that a clear has replaced is dropped.
    if (generation != _vocabularyGeneration) return;
    _vocabularyInFlight = false;
    std::optional<DatabaseModel::FullSearchCategory> r;
    if (!reply.IsFailure()) r = ReadOrNothing<DatabaseModel::FullSearchCategory>(reply);
    if (!r) {
      // A failure or an unreadable reply: the lists keep their content, the screen stops waiting
      // for them, and the load is tried again later so it gets its vocabulary once the server
      // answers.
      vocabularyFailed = true;
      RetryLater(vocabularyBackoff, [this, getNames] { LoadFullCategories(getNames); });
      return;
    }
    vocabularyBackoff.Reset();
    vocabularyFailed = false;
    // A refresh without names leaves this as it is, so OnEnable still asks for the names if they
    // never arrived.
    if (getNames) _namesLoaded = true;
    auto& f = fullSearchCategory;
    // Security, technology and comfort are not taken from this reply; RefreshOptionalCategories
    // fills them. Value and Km keep their own bounds.
    if (getNames) {
      f.brand_category = r->brand_category;
      f.model_category = r->model_category;
      f.year_category = r->year_category;
      f.gearbox_category = r->gearbox_category;
      f.version_category = r->version_category;
      f.color_category = r->color_category;
      f.fuel_category = r->fuel_category;
      f.single_owner_category = r->single_owner_category;
      f.armored_category = r->armored_category;
      f.factory_warranty_category = r->factory_warranty_category;
      f.ipva_category = r->ipva_category;
      f.varko_warranty_category = r->varko_warranty_category;
      // Values switched on before the vocabulary arrived keep showing as chosen.
      for (Category c : {Category::Brand, Category::Model, Category::Year, Category::Gearbox, Category::Version,
                         Category::Color, Category::Fuel, Category::SingleOwner, Category::Armored,
                         Category::FactoryWarranty, Category::IPVA, Category::VarkoWarranty}) {
        // Both lookups are used without a null test, so the loop may name only categories that
        // GetCategory and GetActiveIds both know.
        Values& list = *GetCategory(c);
        for (int id : *GetActiveIds(c))
          for (SearchValue& v : list)
            if (v.id == id) {
              v.active = true;
              break;
            }
      }
    } else {
      // These lists keep their names and active flags and take over only the quantities.
      RefreshSimpleSpecificCategory(f.brand_category, r->brand_category);
      RefreshSimpleSpecificCategory(f.year_category, r->year_category);
      RefreshSimpleSpecificCategory(f.gearbox_category, r->gearbox_category);
      RefreshSimpleSpecificCategory(f.color_category, r->color_category);
      RefreshSimpleSpecificCategory(f.fuel_category, r->fuel_category);
      RefreshSimpleSpecificCategory(f.single_owner_category, r->single_owner_category);
      RefreshSimpleSpecificCategory(f.armored_category, r->armored_category);
      RefreshSimpleSpecificCategory(f.factory_warranty_category, r->factory_warranty_category);
      RefreshSimpleSpecificCategory(f.ipva_category, r->ipva_category);
      RefreshSimpleSpecificCategory(f.varko_warranty_category, r->varko_warranty_category);
      // Models and versions are replaced whole, since their entries can differ from one reply to
      // the next. An empty list in the reply leaves the stored one in place instead of wiping it.
      if (!r->model_category.empty()) RefreshSpecificCategory(f.model_category, r->model_category, activeSearch.model);
      if (!r->version_category.empty())
        RefreshSpecificCategory(f.version_category, r->version_category, activeSearch.version);
    }
    // Set last, so that the lists are complete when this reads true.
    searchUpdated = true;
  });
}

// Expects the reply in the stored order. An entry is updated only if the ids at the same position
// agree: with 1, 2, 3 stored and 1, 2 in the reply, the first two get new quantities and the third
// keeps its own.
void SearchController::RefreshSimpleSpecificCategory(Values& stored, const Values& reply) {
  const size_t n = std::min(stored.size(), reply.size());
  for (size_t i = 0; i < n; ++i)
    if (stored[i].id == reply[i].id) stored[i].quantity = reply[i].quantity;
}

void SearchController::RefreshSpecificCategory(Values& stored, const Values& reply, const std::vector<int>& activeIds) {
  stored = reply;
  // Flags that came with the reply do not count; activeIds alone decide. With 4 and 9 chosen and a
  // reply holding 4 and 6, only 4 is marked, and 9 stays among the chosen ids.
  for (SearchValue& v : stored) v.active = false;
  for (int id : activeIds)
    for (SearchValue& v : stored)
      if (v.id == id) {
        v.active = true;
        break;
      }
}

void SearchController::RefreshCategory(Category type, std::function<void()> onFinishRefresh) {
  if (type != Category::Model && type != Category::Version) {
    Log::Error("Refresh Category: wrong category");
    return;
  }
  const Operation op = type == Category::Model ? Operation::Models : Operation::Versions;
  Send(op, "", [this, type, onFinishRefresh](const Reply& reply) {
    std::optional<DatabaseModel::SearchCategory> r = ReadOrNothing<DatabaseModel::SearchCategory>(reply);
    if (!r) {
      // The callback travels with the retry, so it runs at most once per call, after the first
      // reply that can be read.
      RetryLater(childBackoff, [this, type, onFinishRefresh] { RefreshCategory(type, onFinishRefresh); });
      return;
    }
    // Models and versions share this backoff, so a success of either resets the wait for both.
    childBackoff.Reset();
    if (type == Category::Model)
      RefreshSpecificCategory(fullSearchCategory.model_category, r->values, activeSearch.model);
    else
      RefreshSpecificCategory(fullSearchCategory.version_category, r->values, activeSearch.version);
    if (onFinishRefresh) onFinishRefresh();
  });
}

void SearchController::RefreshOptionalCategories(std::function<void()> onResponse) {
  Send(Operation::Optionals, "", [this, onResponse](const Reply& reply) {
    std::optional<DatabaseModel::FullSearchCategory> r = ReadOrNothing<DatabaseModel::FullSearchCategory>(reply);
    if (!r) {
      RetryLater(optionalBackoff, [this, onResponse] { RefreshOptionalCategories(onResponse); });
      return;
    }
    optionalBackoff.Reset();
    auto& f = fullSearchCategory;
    for (auto [stored, got] : {std::pair{&f.security_category, &r->security_category},
                               std::pair{&f.technology_category, &r->technology_category},
                               std::pair{&f.comfort_category, &r->comfort_category}}) {
      // The first reply fills an empty list whole. Later ones change only quantities, so values
      // switched on in between stay active.
      if (stored->empty())
        *stored = *got;
      else
        RefreshSimpleSpecificCategory(*stored, *got);
    }
    if (onResponse) onResponse();
  });
}

void SearchController::getSearchInfo(OnList onResponse, OnError onError) {
  // Not tried again here, unlike the refreshes: a failure goes to the caller, who decides what
  // happens next.
  Send(Operation::SearchInfo, "", [this, onResponse, onError](const Reply& reply) {
    ReadWithError<DatabaseModel::ObjectList>(runtime(), reply, onResponse, onError);
  });
}

void SearchController::getSearchResults(OnVehicles onResponse, OnError onError,
                                        const DatabaseModel::ObjectList& vehicleIds) {
  Send(Operation::Vehicles, PageJson(vehicleIds.int_values), [this, onResponse, onError](const Reply& reply) {
    ReadWithError<DatabaseModel::VehiclesList>(runtime(), reply, onResponse, onError);
  });
}

void SearchController::AddTextureToUnload() {
  // Cleaning is done once per batch and not for each texture. With a limit of 3, the first two
  // calls would only count, and the third would clean the memory and start again from 0.
  if (++texturesToUnload < TEXTURES_PER_CLEAN) return;
  ContentManager::CleanMemory(runtime());
  texturesToUnload = 0;
}

}  // namespace varko
