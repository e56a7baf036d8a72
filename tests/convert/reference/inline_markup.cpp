#include "convert/reference/inline_markup.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/replace.h"
#include "convert/reference/inline_forms.h"
#include "convert/reference/sjis.h"
#include "text/pzconv.h"
#include "text/regexp.h"

namespace tesvindo::reference {
namespace {

// The author's text, or an element the inline pass made.
struct Node {
  bool element = false;
  std::string text;  // the text, or the element's start tag
  std::string end;   // the element's end tag; empty for an empty element
  std::vector<Node> children;
};
using Nodes = std::vector<Node>;

Node textNode(std::string text) { return Node{false, std::move(text), {}, {}}; }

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

// The text a form reads: every byte of an element masked by "#", a character that means
// nothing to a form and that no lead byte takes in, so that a form takes an element
// whole or not at all. Offsets stay those of written(nodes).
std::string masked(const Nodes& nodes) {
  std::string out;
  for (const Node& n : nodes) out += n.element ? std::string(written({n}).size(), '#') : n.text;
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

// The nodes as an attribute value holds them: their text with every "&" that begins no
// reference as written (an author's tag behind it included) made "&amp;", then without
// the tags of the elements and without the author's tags, every "<" left as "&lt;" and
// every double quote as "&quot;". Bytes are read one by one: any of the three behind a
// lead byte is still itself to a reader of the value.
std::string attributeText(const Nodes& nodes) {
  static const std::string kAuthorsTag = "<[A-Za-z/!?](?:[^>\"]|\"[^\"]*\")*>";
  static const std::string kLoneAmpersand =
      "&(?!(?:[A-Za-z_:][-.0-9A-Za-z_:]*|#[0-9]+|#x[0-9A-Fa-f]+);)";
  std::string out;
  for (const Node& n : nodes) {
    if (n.element) {
      out += attributeText(n.children);
    } else {
      std::string text = fnRegReplace(n.text, kLoneAmpersand, "&amp;", false, false);
      text = fnRegReplace(text, kAuthorsTag, "", false, false);
      text = fnRegReplace(text, "<", "&lt;", false, false);
      out += fnRegReplace(text, "\"", "&quot;", false, false);
    }
  }
  return out;
}

// The tag `raw` of a template with each "$g" in it made the attribute text of field g.
std::string filledTag(std::string_view raw, const std::vector<Nodes>& fields) {
  std::string tag;
  for (std::size_t k = 0; k < raw.size(); ++k) {
    if (raw[k] == '$') {
      tag += attributeText(fields[raw[++k] - '0']);
    } else {
      tag += raw[k];
    }
  }
  return tag;
}

// The nodes a form's template makes of the fields of a match (fields[g] is group g).
// Its tags are elements; a "$g" in a tag is the attribute text of field g, and a "$g"
// between tags is field g itself, searched again by the later forms.
Nodes fromTemplate(std::string_view tmpl, const std::vector<Nodes>& fields) {
  Nodes open(1);  // open[0] collects the result; the others are elements not yet ended
  const auto endElement = [&open](std::string endTag) {
    Node done = std::move(open.back());
    open.pop_back();
    done.end = std::move(endTag);
    open.back().children.push_back(std::move(done));
  };
  for (std::size_t k = 0; k < tmpl.size();) {
    Nodes& children = open.back().children;
    if (tmpl[k] == '$') {
      const Nodes& field = fields[tmpl[k + 1] - '0'];
      children.insert(children.end(), field.begin(), field.end());
      k += 2;
    } else if (tmpl[k] == '<') {
      const std::size_t after = tmpl.find('>', k) + 1;
      const std::string_view raw = tmpl.substr(k, after - k);
      if (raw.starts_with("</")) {
        endElement(std::string(raw));
      } else {
        open.push_back(Node{true, filledTag(raw, fields), {}, {}});
        if (raw.ends_with("/>")) endElement("");
      }
      k = after;
    } else {
      const std::size_t next = std::min(tmpl.find_first_of("$<", k), tmpl.size());
      children.push_back(textNode(std::string(tmpl.substr(k, next - k))));
      k = next;
    }
  }
  return std::move(open.front().children);
}

Nodes replaced(const Nodes& nodes, const InlineForm& form);

// The nodes with the form replaced inside every element.
Nodes searchedInside(Nodes nodes, const InlineForm& form) {
  for (Node& n : nodes) {
    if (n.element) n.children = replaced(n.children, form);
  }
  return nodes;
}

// The form's replace-all over the nodes, an element read as masked bytes, and then over
// the content of every element that no match took.
Nodes replaced(const Nodes& nodes, const InlineForm& form) {
  const std::string text = masked(nodes);
  Nodes out;
  std::size_t pos = 0;
  const auto add = [&out](Nodes more) {
    for (Node& n : more) out.push_back(std::move(n));
  };
  for (const RegMatch& m : formMatches(form, text)) {
    const auto start = static_cast<std::size_t>(m.start[0]);
    add(searchedInside(slice(nodes, pos, start), form));
    std::vector<Nodes> fields(kRegGroups);
    for (int g = 1; g < kRegGroups; ++g) {
      if (m.start[g] < 0) continue;
      fields[g] =
          slice(nodes, static_cast<std::size_t>(m.start[g]), static_cast<std::size_t>(m.end[g]));
    }
    add(fromTemplate(form.tmpl, fields));
    pos = static_cast<std::size_t>(m.end[0]);
  }
  add(searchedInside(slice(nodes, pos, text.size()), form));
  return joined(std::move(out));
}

// Every "◆" in the author's text becomes "<br />"; none in a tag.
Nodes lineBreaks(Nodes nodes) {
  static const std::string kDiamond = sjis(u8"◆");
  for (Node& n : nodes) {
    if (n.element) {
      n.children = lineBreaks(std::move(n.children));
    } else {
      n.text = replaceAll(n.text, kDiamond, "<br />");
    }
  }
  return nodes;
}

}  // namespace

std::string inlineMarkup(std::string_view piece) {
  // The round trip through EUC-JP that the pattern replace makes widens the half-width
  // katakana, and the forms are matched on the widened text, so that "ﾘﾝｸ" opens a link.
  Nodes nodes = joined({textNode(fnEuc2Sjis(fnSjis2Euc(piece)))});
  for (const InlineForm& form : inlineForms()) nodes = replaced(nodes, form);
  return written(lineBreaks(std::move(nodes)));
}

}  // namespace tesvindo::reference
