/*
 * Turns label markup into styled runs of text, and turns server HTML into plain text. Parse walks
 * the input once, collecting characters in a pending buffer that becomes a segment when an
 * accepted tag changes the current style; Plain joins the text of those segments.
 * StripServerMarkup is independent of Parse and makes two passes, dropping tags first and decoding
 * entities second. The functions work only on their arguments and constant tables, so calls share
 * no state.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>

#include "platform/ui/Utf8.h"

namespace varko {

namespace {

// Copied whole when a tag opens, so closing that tag restores all properties at once.
struct Style {
  bool bold = false;
  bool italic = false;
  float size = 0;
  std::optional<Color> color;
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strips one pair of matching quotes, so a quoted "20" reads as 20; a lone or mismatched quote
// stays in the value.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

std::vector<RichTextSegment> RichText::Parse(std::string_view text, const ColorLookup& lookup) {
  std::vector<RichTextSegment> out;
  // Each open tag with the style in force before it. Only the top entry can be closed: if an i tag
  // is opened inside a b tag, a closing b that comes first does not match and is shown as text.
  std::vector<std::pair<std::string, Style>> stack;
  Style cur;
  std::string pending;
  // Ends the run under the current style, so it has to be called before cur changes. A run styled
  // like the previous segment joins it: "a", an empty bold pair and "b" give the single segment
  // "ab".
  auto flush = [&] {
    if (pending.empty()) return;
    if (!out.empty()) {
      auto& last = out.back();
      if (last.bold == cur.bold && last.italic == cur.italic && last.size == cur.size && last.color == cur.color) {
        last.text += pending;
        pending.clear();
        return;
      }
    }
    out.push_back({pending, cur.bold, cur.italic, cur.size, cur.color});
    pending.clear();
  };

  size_t i = 0;
  while (i < text.size()) {
    char ch = text[i];
    if (ch != '<') {
      pending += ch;
      ++i;
      continue;
    }
    size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) {
      pending.append(text.substr(i));
      break;
    }
    std::string_view body = text.substr(i + 1, close - i - 1);
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    size_t eq = body.find('=');
    std::string name = Lower(body.substr(0, eq));
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
    bool handled = false;
    // The literal text takes the current style and nothing goes on the stack; without a closing
    // tag it runs to the end of the text. The 10 is the length of the closing tag.
    if (!closing && name == "noparse" && eq == std::string_view::npos) {
      size_t end = text.find("</noparse>", close + 1);
      size_t stop = end == std::string_view::npos ? text.size() : end;
      pending.append(text.substr(close + 1, stop - close - 1));
      i = end == std::string_view::npos ? text.size() : end + 10;
      continue;
    }
    if (closing) {
      if (eq == std::string_view::npos && !stack.empty() && stack.back().first == name) {
        flush();
        cur = stack.back().second;
        stack.pop_back();
        handled = true;
      }
    } else {
      Style next = cur;
      bool ok = false;
      if ((name == "b" || name == "i") && eq == std::string_view::npos) {
        (name == "b" ? next.bold : next.italic) = true;
        ok = true;
      } else if (name == "size" && !value.empty()) {
        float n = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The number must fill the whole value and be positive, so "20px" or "-5" leaves the tag
        // as text.
        if (ec == std::errc() && p == value.data() + value.size() && n > 0) {
          next.size = n;
          ok = true;
        }
      } else if (name == "color" && !value.empty()) {
        std::optional<Color> c = ParseHtmlColor(value);
        // HTML colours win over looked-up names. The lookup is tested first because calling an
        // empty std::function throws.
        if (!c && lookup) c = lookup(value);
        if (c) {
          next.color = c;
          ok = true;
        }
      }
      if (ok) {
        flush();
        stack.push_back({name, cur});
        cur = next;
        handled = true;
      }
    }
    if (!handled) pending.append(text.substr(i, close - i + 1));
    i = close + 1;
  }
  flush();
  return out;
}

std::string RichText::Plain(std::string_view text) {
  std::string out;
  for (auto& s : Parse(text)) out += s.text;
  return out;
}

namespace {

// The named entities of the Latin-1 range, in code point order from U+00A0.
constexpr std::string_view LATIN1_ENTITIES[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// Punctuation and signs that rich-text editors write as named entities.
struct NamedEntity {
  std::string_view name;
  uint32_t codePoint;
};
constexpr NamedEntity PUNCTUATION_ENTITIES[] = {
    {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"sbquo", 0x201A},
    {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E}, {"bull", 0x2022},  {"hellip", 0x2026},
    {"euro", 0x20AC},  {"trade", 0x2122}};

// Compares names with their case, since "Auml" and "auml" are different letters. In the first
// table the position gives the code point: "copy" is at index 9 and yields 0xA0 + 9 = U+00A9, so
// inserting or reordering names there would shift the results.
std::optional<std::string> DecodeNamed(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < std::size(LATIN1_ENTITIES); ++i)
    if (LATIN1_ENTITIES[i] == name) {
      Utf8::Append(out, static_cast<uint32_t>(0xA0 + i));
      return out;
    }
  for (const NamedEntity& e : PUNCTUATION_ENTITIES)
    if (e.name == name) {
      Utf8::Append(out, e.codePoint);
      return out;
    }
  return std::nullopt;
}

std::optional<std::string> DecodeEntity(std::string_view name) {
  if (name == "amp") return "&";
  if (name == "lt") return "<";
  if (name == "gt") return ">";
  if (name == "quot") return "\"";
  if (name == "apos") return "'";
  if (name == "nbsp") return "\xC2\xA0";
  if (name.size() >= 2 && name[0] == '#') {
    bool hex = name[1] == 'x' || name[1] == 'X';
    std::string_view digits = name.substr(hex ? 2 : 1);
    uint32_t cp = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size()) return std::nullopt;
    // Surrogates and values past U+10FFFF cannot be encoded in UTF-8; they and zero become the
    // replacement character U+FFFD.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::string("\xEF\xBF\xBD");
    std::string out;
    Utf8::Append(out, cp);
    return out;
  }
  return DecodeNamed(name);
}

}  // namespace

std::string RichText::StripServerMarkup(std::string_view text) {
  std::string stripped;
  for (size_t i = 0; i < text.size();) {
    // Only a '<' followed by a letter, '/' or '!' can start a tag, so "3 < 5" survives.
    if (text[i] == '<' && i + 1 < text.size() &&
        (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/' || text[i + 1] == '!')) {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        std::string tag = Lower(text.substr(i + 1, close - i - 1));
        // Trailing slashes and spaces are cut, so that "br", "br/" and "br /" compare equal.
        std::string_view t = tag;
        while (!t.empty() && (t.back() == '/' || t.back() == ' ')) t.remove_suffix(1);
        if (t == "br" || t == "/p") stripped += '\n';
        i = close + 1;
        continue;
      }
    }
    stripped += text[i++];
  }
  // Decoding after stripping keeps a '<' that was written as an entity from being removed as a
  // tag. Scanning goes on behind each decoded entity, so an encoded ampersand followed by "lt;"
  // does not turn into '<'.
  std::string out;
  for (size_t i = 0; i < stripped.size();) {
    if (stripped[i] == '&') {
      size_t semi = stripped.find(';', i + 1);
      // Names of up to nine characters are tried, enough for "#x10FFFF"; when the semicolon is
      // farther off or the name is unknown, the '&' is copied as an ordinary character.
      if (semi != std::string::npos && semi - i <= 10) {
        if (auto d = DecodeEntity(std::string_view(stripped).substr(i + 1, semi - i - 1))) {
          out += *d;
          i = semi + 1;
          continue;
        }
      }
    }
    out += stripped[i++];
  }
  return out;
}

}  // namespace varko
