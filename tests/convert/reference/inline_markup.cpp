#include "convert/reference/inline_markup.h"

#include <stdexcept>
#include <vector>

#include "base/replace.h"
#include "convert/reference/inline_forms.h"
#include "convert/reference/markup_chars.h"
#include "text/pzconv.h"
#include "text/regexp.h"

namespace tesvindo::reference {
namespace {

using markup::FormMatch;

// The author's text, or an element the inline pass made.
struct Node {
  bool element = false;
  std::string text;  // the text, or the element's start tag
  std::string end;   // the element's end tag; empty for an empty element
  std::vector<Node> children;
};
using Nodes = std::vector<Node>;

Node textNode(std::string text) { return Node{false, std::move(text), {}, {}}; }

Node elementNode(std::string start, std::string end, Nodes children) {
  return Node{true, std::move(start), std::move(end), std::move(children)};
}

void write(const Nodes& nodes, std::string& out) {
  for (const Node& n : nodes) {
    out += n.text;
    write(n.children, out);
    out += n.end;
  }
}

std::string written(const Nodes& nodes) {
  std::string out;
  write(nodes, out);
  return out;
}

// Adjacent texts joined, empty ones dropped.
Nodes joined(Nodes nodes) {
  Nodes out;
  for (Node& n : nodes) {
    if (!n.element && n.text.empty()) continue;
    if (!n.element && !out.empty() && !out.back().element) {
      out.back().text += n.text;
    } else {
      out.push_back(std::move(n));
    }
  }
  return out;
}

// The nodes that make up the bytes [from, to) of written(nodes). An element must lie
// in the range whole or not at all.
Nodes slice(const Nodes& nodes, std::size_t from, std::size_t to) {
  Nodes out;
  std::size_t at = 0;
  for (const Node& n : nodes) {
    const std::size_t size = n.element ? written({n}).size() : n.text.size();
    const std::size_t begin = std::max(at, from), end = std::min(at + size, to);
    if (begin < end && !n.element) out.push_back(textNode(n.text.substr(begin - at, end - begin)));
    if (begin < end && n.element) {
      if (begin != at || end != at + size) throw std::logic_error("a form cuts an element");
      out.push_back(n);
    }
    at += size;
  }
  return out;
}

// The text as an attribute value: tags taken out, and quotes written as "&quot;".
std::string attributeText(const Nodes& nodes) {
  static const std::string kTag = "<[A-Za-z/!?](?:[^>\"]|\"[^\"]*\")*>";
  std::string out;
  for (const Node& n : nodes) {
    if (n.element) {
      out += attributeText(n.children);
    } else {
      const std::string text = fnRegReplace(n.text, kTag, "", false, false);
      for (const char c : text) out += c == '"' ? std::string("&quot;") : std::string(1, c);
    }
  }
  return out;
}

std::string plainText(const Nodes& nodes) { return written(nodes); }

// A form: the matches of its replace-all, and the element that replaces one, made of
// its fields.
struct Form {
  std::vector<FormMatch> (*matches)(std::string_view);
  Node (*make)(const std::vector<Nodes>& fields);
};

Node makeRuby(const std::vector<Nodes>& f) {
  const Nodes& base = f[0];
  const Nodes& reading = f[1];
  return elementNode(
      "<ruby title=\"" + attributeText(reading) + "\">", "</ruby>",
      {elementNode("<rb>", "</rb>", base), elementNode("<rp>", "</rp>", {textNode("(")}),
       elementNode("<rt>", "</rt>", reading), elementNode("<rp>", "</rp>", {textNode(")")})});
}

Node makeImage(const std::vector<Nodes>& f) {
  return elementNode("<img src=\"" + attributeText(f[0]) + "\" width=\"" + plainText(f[2]) +
                         "\" height=\"" + plainText(f[3]) + "\" alt=\"" + attributeText(f[1]) +
                         "\" />",
                     "", {});
}

Node makeLinkText(const std::vector<Nodes>& f) {
  return elementNode(
      "<a href=\"" + attributeText(f[0]) + "\" title=\"" + attributeText(f[1]) + "\">", "</a>",
      f[1]);
}

Node makeLink(const std::vector<Nodes>& f) { return makeLinkText({f[0], f[0]}); }

Nodes replaced(const Nodes& nodes, const Form& form);

// The nodes with the form replaced inside every element.
Nodes searchedInside(Nodes nodes, const Form& form) {
  for (Node& n : nodes) {
    if (n.element) n.children = replaced(n.children, form);
  }
  return nodes;
}

// Every match of the form in the nodes, an element read as masked bytes, and then the
// same in the content of every element that no match took.
Nodes replaced(const Nodes& nodes, const Form& form) {
  std::string masked;
  for (const Node& n : nodes) {
    masked += n.element ? std::string(written({n}).size(), '#') : n.text;
  }
  Nodes out;
  std::size_t pos = 0;
  for (const FormMatch& m : form.matches(masked)) {
    for (Node& n : searchedInside(slice(nodes, pos, m.start), form)) out.push_back(std::move(n));
    std::vector<Nodes> fields;
    for (const std::string_view f : m.fields) {
      const std::size_t from = f.data() == nullptr ? 0 : f.data() - masked.data();
      fields.push_back(slice(nodes, from, from + f.size()));
    }
    out.push_back(form.make(fields));
    pos = m.end;
  }
  for (Node& n : searchedInside(slice(nodes, pos, masked.size()), form))
    out.push_back(std::move(n));
  return joined(std::move(out));
}

// Every "◆" in the text becomes "<br />"; none in a tag.
Nodes lineBreaks(Nodes nodes) {
  for (Node& n : nodes) {
    if (n.element) {
      n.children = lineBreaks(std::move(n.children));
    } else {
      n.text = replaceAll(n.text, markup::kDiamond, "<br />");
    }
  }
  return nodes;
}

}  // namespace

std::string inlineMarkup(std::string_view piece) {
  // The round trip through EUC-JP widens exactly as the pattern replace does, and the
  // forms are matched on the widened text, so that half-width "ﾘﾝｸ" opens a link too.
  Nodes nodes = joined({textNode(fnEuc2Sjis(fnSjis2Euc(piece)))});
  for (const Form& form : {Form{rubyMatches, makeRuby}, Form{imageMatches, makeImage},
                           Form{linkTextMatches, makeLinkText}, Form{linkMatches, makeLink}}) {
    nodes = replaced(nodes, form);
  }
  return written(lineBreaks(std::move(nodes)));
}

}  // namespace tesvindo::reference
