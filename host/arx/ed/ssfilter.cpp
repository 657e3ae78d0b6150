// Selection filter lists: groups of the entity's data list compared with the filter's groups,
// combined by the "-4" operators <AND, <OR, <XOR, <NOT and their closers, and relational
// operators before numeric groups.
#include "standin_selection.h"
#include "standin_entities.h"
#include "standin_wildcard.h"
#include "standin_resbuf.h"
#include "acutads.h"
#include "standin_dbaccess.h"
#include <cmath>

namespace {
using Node = standin::SelectionFilter::Node;

// Points compare equal within this distance per coordinate.
const double kPointTolerance = 1e-10;

// Works on a copy, so the caller's string is unchanged.
CString upper(CString s) {
  s.MakeUpper();
  return s;
}

// <list> = { <item> } ; <item> = "-4 <NAME" <list> "-4 NAME>" | ["-4 op"] <group> | "-3" {1001 app}
bool parseList(const resbuf*& rb, Node& parent, const CString& closer, CString& error) {
  // Advances the caller's rb until the list ends or a closer is read. At top level closer is
  // empty: there any closer fails as unexpected and the end of the list succeeds. Inside a group,
  // reaching the end of the list fails as missing.
  while (rb) {
    if (rb->restype == -4) {
      CString word = upper(rb->resval.rstring ? rb->resval.rstring : _T(""));
      word.Trim();
      // "<AND" opens a group and "AND>" closes it; "<", "<=", "<>" and the rest compare.
      bool opens = word.GetLength() > 1 && word[0] == _T('<') && _istalpha(word[1]);
      // "<AND" opens because a letter follows '<', while "<=" does not. "AND>" closes because it
      // starts with a letter and ends in '>', while ">=" does neither.
      bool closes = word.GetLength() > 1 && word.Right(1) == _T(">") && _istalpha(word[0]);
      if (opens) {
        Node node;
        CString name = word.Mid(1);
        if (name == _T("AND"))
          node.kind = Node::kAll;
        else if (name == _T("OR"))
          node.kind = Node::kAny;
        else if (name == _T("XOR"))
          node.kind = Node::kOne;
        else if (name == _T("NOT"))
          node.kind = Node::kNone;
        else {
          error = CString(_T("unknown operator ")) + word;
          return false;
        }
        rb = rb->rbnext;
        // The recursion consumes the operands and the closer; name + ">" means "<OR" must be ended
        // by "OR>".
        if (!parseList(rb, node, name + _T(">"), error)) return false;
        // NOT needs exactly one operand and XOR exactly two; AND and OR need at least one. A
        // "<XOR" holding three groups fails here.
        if ((node.kind == Node::kNone && node.children.size() != 1) ||
            (node.kind == Node::kOne && node.children.size() != 2) || node.children.empty()) {
          error = CString(_T("wrong number of operands for ")) + word;
          return false;
        }
        parent.children.push_back(node);
        continue;
      }
      if (closes) {
        if (word != closer) {
          error = CString(_T("unexpected ")) + word;
          return false;
        }
        rb = rb->rbnext;
        return true;
      }
      // A relational operator for the group that follows.
      if (!rb->rbnext) {
        error = _T("an operator without a group");
        return false;
      }
      // The operator applies only to the next resbuf, whatever its type; both are consumed.
      Node node;
      node.kind = Node::kGroup;
      node.op = word;
      node.group = rb->rbnext;
      parent.children.push_back(node);
      rb = rb->rbnext->rbnext;
      continue;
    }
    // The application names (1001) that follow are all kept, and parsing resumes at the first
    // resbuf that is not 1001.
    if (rb->restype == -3) {
      Node node;
      node.kind = Node::kXData;
      for (rb = rb->rbnext; rb && rb->restype == 1001; rb = rb->rbnext)
        node.apps.push_back(rb->resval.rstring);
      parent.children.push_back(node);
      continue;
    }
    // Any other resbuf is a group tested with no operator set.
    Node node;
    node.kind = Node::kGroup;
    node.group = rb;
    parent.children.push_back(node);
    rb = rb->rbnext;
  }
  if (!closer.IsEmpty()) {
    error = CString(_T("missing ")) + closer;
    return false;
  }
  return true;
}

// "*" accepts anything. "!=", "/=" and "<>" all mean unequal. Any other text, including none,
// means equal.
bool compareNumber(double value, double wanted, const CString& op) {
  if (op == _T("*")) return true;
  if (op == _T("!=") || op == _T("/=") || op == _T("<>")) return value != wanted;
  if (op == _T("<")) return value < wanted;
  if (op == _T("<=")) return value <= wanted;
  if (op == _T(">")) return value > wanted;
  if (op == _T(">=")) return value >= wanted;
  return value == wanted;
}

// The filter group's type decides how both values are read. Strings use wildcard matching, and
// only the three unequal operators negate it, so "<" on a string still tests for a match. Names
// compare both words and ignore the operator.
bool compareGroup(const resbuf* have, const resbuf* want, const CString& op) {
  switch (acutRbValueKind(want->restype)) {
    case kRbString: {
      bool match = standin::wildcardMatch(have->resval.rstring, want->resval.rstring, true);
      return op == _T("!=") || op == _T("/=") || op == _T("<>") ? !match : match;
    }
    case kRbReal:
      return compareNumber(have->resval.rreal, want->resval.rreal, op);
    case kRbShort:
      return compareNumber(have->resval.rint, want->resval.rint, op);
    case kRbLong:
      return compareNumber(have->resval.rlong, want->resval.rlong, op);
    case kRbName:
      return have->resval.rlname[0] == want->resval.rlname[0] &&
             have->resval.rlname[1] == want->resval.rlname[1];
    case kRbPoint: {
      // One operator for all coordinates, or one per coordinate ("<,>,*").
      CString ops[3] = {op, op, op};
      // With "<,>,*" the x value must be less, the y value greater, and z is free. A token
      // Tokenize does not return is left empty and compares as equal.
      if (op.Find(_T(',')) >= 0) {
        int pos = 0;
        for (int i = 0; i < 3; ++i) {
          ops[i] = op.Tokenize(_T(","), pos);
          ops[i].Trim();
        }
      }
      for (int i = 0; i < 3; ++i) {
        double h = have->resval.rpoint[i], w = want->resval.rpoint[i];
        // Point equality uses the tolerance, not exact comparison.
        bool ok = ops[i].IsEmpty() || ops[i] == _T("=") ? std::fabs(h - w) <= kPointTolerance
                                                        : compareNumber(h, w, ops[i]);
        if (!ok) return false;
      }
      return true;
    }
    default:
      return false;
  }
}

// Filters name the entity type with RTDXF0, since 0 ends a list that acutBuildList makes.
int groupCode(const resbuf* rb) {
  return rb->restype == RTDXF0 ? 0 : rb->restype;
}

// data is the entity's list from acdbEntGet; id is read only by the xdata test, which opens the
// object itself.
bool evaluate(const Node& node, const resbuf* data, const AcDbObjectId& id) {
  switch (node.kind) {
    case Node::kAll:
      for (const Node& c : node.children)
        if (!evaluate(c, data, id)) return false;
      return true;
    case Node::kAny:
      for (const Node& c : node.children)
        if (evaluate(c, data, id)) return true;
      return false;
    case Node::kOne:
      // parseList accepts XOR only with two children and NOT only with one, so these indexes are
      // in range.
      return evaluate(node.children[0], data, id) != evaluate(node.children[1], data, id);
    case Node::kNone:
      return !evaluate(node.children[0], data, id);
    // Every listed application must match, by wildcard, the name of at least one xdata section; an
    // object that cannot be opened fails.
    case Node::kXData: {
      AcDbObject* o = nullptr;
      if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return false;
      bool all = true;
      for (const CString& app : node.apps) {
        bool found = false;
        for (const resbuf* section : standin::DbAccess::xdata(o))
          found = found || standin::wildcardMatch(section->resval.rstring, app, true);
        all = all && found;
      }
      o->close();
      return all;
    }
    case Node::kGroup: {
      // The first group with the code that passes is enough, so one of several repeated groups can
      // satisfy the test.
      bool seen = false;
      for (const resbuf* g = data; g; g = g->rbnext) {
        if (g->restype != groupCode(node.group)) continue;
        seen = true;
        if (compareGroup(g, node.group, node.op)) return true;
      }
      // An entity without a colour group has the colour BYLAYER (256).
      if (!seen && node.group->restype == 62) return compareNumber(256, node.group->resval.rint, node.op);
      return false;
    }
  }
  return false;
}
}  // namespace

namespace standin {
// Resets the root so the filter can be parsed again; a null list parses as an empty top-level list
// and succeeds.
bool SelectionFilter::parse(const resbuf* filter, CString& error) {
  m_root = Node();
  const resbuf* rb = filter;
  return parseList(rb, m_root, CString(), error);
}

// An empty filter accepts without reading the entity. Otherwise the data list is fetched, tested
// and released; an id whose data cannot be read is rejected.
bool SelectionFilter::matches(const AcDbObjectId& id) const {
  if (isEmpty()) return true;
  ads_name name;
  nameFromId(id, name);
  resbuf* data = acdbEntGet(name);
  if (!data) return false;
  bool ok = evaluate(m_root, data, id);
  acutRelRb(data);
  return ok;
}
}  // namespace standin
