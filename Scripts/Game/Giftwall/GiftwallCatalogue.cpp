#include "Scripts/Game/Giftwall/GiftwallCatalogue.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <optional>

namespace {

constexpr const char* kGift = "gift";
// Longest piece of a bad value repeated in an error, so a huge attribute does not flood the log.
constexpr size_t kQuotedChars = 40;

std::string Quoted(std::string_view value) {
  if (value.size() > kQuotedChars) return "\"" + std::string(value.substr(0, kQuotedChars)) + "...\"";
  return "\"" + std::string(value) + "\"";
}

// The next node in document order, without recursion: a document nested ten thousand deep must
// not run the stack out.
pugi::xml_node NextInDocumentOrder(pugi::xml_node node, pugi::xml_node root) {
  if (pugi::xml_node child = node.first_child()) return child;
  while (node && node != root) {
    if (pugi::xml_node sibling = node.next_sibling()) return sibling;
    node = node.parent();
  }
  return {};
}

// All the text inside an element, its descendants' included, in document order.
std::string TextContent(pugi::xml_node element) {
  std::string text;
  for (pugi::xml_node node = element.first_child(); node; node = NextInDocumentOrder(node, element)) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
  }
  return text;
}

// A decimal int with optional sign and surrounding blanks; none when it is not one or is out of
// the int range.
std::optional<int> ParseId(std::string_view text) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool EndsWithGif(std::string_view path) {
  path = path.substr(0, path.find_first_of("?#"));
  constexpr std::string_view kExtension = ".gif";
  if (path.size() < kExtension.size()) return false;
  const std::string_view tail = path.substr(path.size() - kExtension.size());
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(tail[i])) != kExtension[i]) return false;
  return true;
}

class EntryReader {
 public:
  EntryReader(std::string_view ownPackage, std::string_view imageBase)
      : ownPackage_(ownPackage), imageBase_(imageBase) {}

  // Adds the entry of one "gift" element to `configs`; false and `error` set when it is bad.
  bool Add(pugi::xml_node gift, int ordinal, std::map<int, GiftwallConfig>& configs, std::string& error) const {
    const std::string where = "gift element " + std::to_string(ordinal) + ": ";
    const pugi::xml_node package = gift.child("packageName");
    if (!package) {
      error = where + "no \"packageName\" child";
      return false;
    }
    GiftwallConfig config;
    config.PackageName = TextContent(package);
    if (config.PackageName == ownPackage_) return true;
    const pugi::xml_attribute id = gift.attribute("id");
    if (!id) {
      error = where + "no \"id\" attribute";
      return false;
    }
    const std::optional<int> gameId = ParseId(id.value());
    if (!gameId) {
      error = where + "id " + Quoted(id.value()) + " is not an integer in the int range";
      return false;
    }
    config.GameId = *gameId;
    for (const char* required : {"title", "detailed", "icon_imagePath", "marketUrl"}) {
      if (!gift.child(required)) {
        error = where + "no \"" + required + "\" child";
        return false;
      }
    }
    config.GameName = TextContent(gift.child("title"));
    config.Detailed = TextContent(gift.child("detailed"));
    config.IconImagePath = std::string(imageBase_) + TextContent(gift.child("icon_imagePath"));
    config.MarketUrl = TextContent(gift.child("marketUrl"));
    if (const pugi::xml_node poster = gift.child("posterPath")) {
      config.PosterPath = TextContent(poster);
      if (EndsWithGif(config.PosterPath)) config.gameGifRes = std::string(imageBase_) + config.PosterPath;
    }
    if (!configs.emplace(config.GameId, std::move(config)).second) {
      error = where + "id " + std::to_string(*gameId) + " repeats an earlier entry";
      return false;
    }
    return true;
  }

 private:
  std::string_view ownPackage_;
  std::string_view imageBase_;
};

}  // namespace

GiftwallCatalogue::Result GiftwallCatalogue::Read(std::string_view xml, std::string_view ownPackage,
                                                  std::string_view imageBase) {
  Result result;
  if (xml.size() > kMaxDocumentBytes) {
    result.error = "the document of " + std::to_string(xml.size()) + " bytes is over the limit of " +
                   std::to_string(kMaxDocumentBytes) + " bytes";
    return result;
  }
  // The default options read no DOCTYPE and expand only the five predefined entities and
  // character references: no entity of the document's own is ever expanded, inside or outside.
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    result.error =
        std::string("not well-formed XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
    return result;
  }
  if (!document.document_element()) {
    result.error = "not well-formed XML: no root element";
    return result;
  }
  const EntryReader reader(ownPackage, imageBase);
  int ordinal = 0;
  for (pugi::xml_node node = document.first_child(); node; node = NextInDocumentOrder(node, document)) {
    if (node.type() != pugi::node_element || std::string_view(node.name()) != kGift) continue;
    if (!reader.Add(node, ++ordinal, result.configs, result.error)) return result;
  }
  result.complete = true;
  return result;
}
