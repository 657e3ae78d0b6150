// Drawing files: JSON documents of every object by handle. A file is read whole into a fresh
// database before it replaces anything; a save writes a temporary file and renames it.
#include "dbmain.h"
#include "dbfiler.h"
#include "standin_xdata.h"
#include "standin_dbaccess.h"
#include "standin_fieldlist.h"
#include "standin_win.h"
#include "standin_host.h"
#include "acutads.h"
#include "standin_resbuf.h"
#include "standin_drawingfiles.h"
#include "standin_filetimes.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <unistd.h>
#include <sys/stat.h>
#include <stdexcept>
#include <unordered_map>
#include <vector>
#include "standin_array.h"
#include "standin_cstring.h"
#include "standin_dbtext.h"

using nlohmann::json;

namespace {
std::atomic<long> g_drawingFilesRead{0};
std::string utf8(const CString& s) {
  return standin::utf8(s);
}
CString fromUtf8(const std::string& s) {
  return standin::fromUtf8(s);
}

// An integer of type T under what: a floating-point number or one out of T's range is refused,
// never cast.
template <typename T>
T integerOf(const json& j, const std::string& what) {
  bool fits = false;
  if (j.is_number_unsigned())
    fits = j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
  else if (j.is_number_integer())
    fits = j.get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
           j.get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<T>::max());
  if (!fits) throw std::runtime_error("bad integer " + what + " " + j.dump());
  return static_cast<T>(j.get<int64_t>());
}
// Numbers too large for a double read as infinite; no drawing holds one.
double numberOf(const json& j, const std::string& what) {
  double v = j.get<double>();
  if (!std::isfinite(v)) throw std::runtime_error("bad number " + what);
  return v;
}

class JsonFiler : public AcDbDwgFiler {
 public:
  JsonFiler(json& root, AcDbDatabase* db, bool reading) : m_db(db), m_reading(reading) {
    m_stack.push_back(&root);
  }
  bool isReading() const override { return m_reading; }
  void writeString(const char* k, const ACHAR* v) override { top()[k] = utf8(v ? v : _T("")); }
  void writeDouble(const char* k, double v) override { top()[k] = v; }
  void writeInt64(const char* k, int64_t v) override { top()[k] = v; }
  void writeBool(const char* k, bool v) override { top()[k] = v; }
  void writePoint3d(const char* k, const AcGePoint3d& p) override { top()[k] = {p.x, p.y, p.z}; }
  void writeHardId(const char* k, const AcDbObjectId& id) override {
    if (!id.isNull()) top()[k] = utf8(standin::handleText(id.handle()));
  }
  void writeIdList(const char* k, const AcDbObjectIdArray& ids) override {
    json a = json::array();
    for (auto& id : standin::items(ids))
      if (!id.isNull()) a.push_back(utf8(standin::handleText(id.handle())));
    top()[k] = a;
  }
  bool readString(const char* k, CString& v) override {
    const json* j = find(k);
    if (!j) return false;
    v = fromUtf8(j->get<std::string>());
    return true;
  }
  bool readDouble(const char* k, double& v) override {
    const json* j = find(k);
    if (!j) return false;
    v = numberOf(*j, k);
    return true;
  }
  bool readInt64(const char* k, int64_t& v) override {
    const json* j = find(k);
    if (!j) return false;
    v = integerOf<int64_t>(*j, k);
    return true;
  }
  bool readBool(const char* k, bool& v) override {
    const json* j = find(k);
    if (!j) return false;
    v = j->get<bool>();
    return true;
  }
  bool readPoint3d(const char* k, AcGePoint3d& p) override {
    const json* j = find(k);
    if (!j) return false;
    if (!j->is_array() || j->size() != 3) throw std::runtime_error(std::string("bad point ") + k);
    p = AcGePoint3d(numberOf((*j)[0], k), numberOf((*j)[1], k), numberOf((*j)[2], k));
    return true;
  }
  bool readHardId(const char* k, AcDbObjectId& id) override {
    const json* j = find(k);
    if (!j) return false;
    id = idOf(j->get<std::string>());
    return true;
  }
  bool readIdList(const char* k, AcDbObjectIdArray& ids) override {
    const json* j = find(k);
    if (!j) return false;
    ids.removeAll();
    for (auto& h : *j) ids.append(idOf(h.get<std::string>()));
    return true;
  }
  int beginList(const char* k, int count) override {
    if (m_reading) {
      const json* j = find(k);
      m_lists.push_back(j && j->is_array() ? const_cast<json*>(j) : &m_empty);
      return static_cast<int>(m_lists.back()->size());
    }
    top()[k] = json::array();
    m_lists.push_back(&top()[k]);
    return count;
  }
  void beginItem(int index) override {
    json& list = *m_lists.back();
    if (!m_reading) list.push_back(json::object());
    m_stack.push_back(&list[static_cast<size_t>(index)]);
  }
  void endItem() override { m_stack.pop_back(); }
  void endList() override { m_lists.pop_back(); }

  AcDbObjectId idOf(const std::string& hex) {
    AcDbHandle h(fromUtf8(hex));
    if (h.isNull()) throw std::runtime_error("bad handle " + hex);
    AcDbObjectId id;
    if (m_db->getAcDbObjectId(id, true, h) != Acad::eOk)
      throw std::runtime_error("handle " + hex + " leaves no room for new handles");
    return id;
  }

 private:
  json& top() { return *m_stack.back(); }
  const json* find(const char* k) {
    const json& t = top();
    if (!t.is_object()) throw std::runtime_error("record is not an object");
    auto it = t.find(k);
    return it == t.end() || it->is_null() ? nullptr : &*it;
  }
  AcDbDatabase* m_db;
  bool m_reading;
  std::vector<json*> m_stack;
  std::vector<json*> m_lists;
  json m_empty = json::array();
};

json xdataToJson(const standin::SmallVector<resbuf*, 1>& apps) {
  json out = json::array();
  for (const resbuf* app : apps)
    for (const resbuf* rb = app; rb; rb = rb->rbnext) {
      json g = json::array({rb->restype});
      switch (acutRbValueKind(rb->restype)) {
        case kRbString:
          g.push_back(utf8(rb->resval.rstring));
          break;
        case kRbReal:
          g.push_back(rb->resval.rreal);
          break;
        case kRbPoint:
          g.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
          break;
        case kRbShort:
          g.push_back(rb->resval.rint);
          break;
        case kRbLong:
          g.push_back(rb->resval.rlong);
          break;
        case kRbBinary: {
          std::string hex;
          char b[3];
          for (int i = 0; i < rb->resval.rbinary.clen; ++i) {
            snprintf(b, sizeof b, "%02X", static_cast<unsigned char>(rb->resval.rbinary.buf[i]));
            hex += b;
          }
          g.push_back(hex);
          break;
        }
        default:
          break;
      }
      out.push_back(g);
    }
  return out;
}

std::vector<resbuf*> xdataFromJson(const json& groups) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  try {
    for (const json& g : groups) {
      int type = integerOf<int>(g.at(0), "extended data type");
      if (type < 1000 || type > 1071) throw std::runtime_error("bad extended data group");
      resbuf* rb = nullptr;
      switch (acutRbValueKind(type)) {
        case kRbString:
          rb = acutBuildList(type, CString(fromUtf8(g.at(1).get<std::string>())).GetString(), RTNONE);
          break;
        case kRbReal:
          rb = acutBuildList(type, numberOf(g.at(1), "extended data"), RTNONE);
          break;
        case kRbPoint: {
          double p[3] = {numberOf(g.at(1).at(0), "extended data"), numberOf(g.at(1).at(1), "extended data"),
                         numberOf(g.at(1).at(2), "extended data")};
          rb = acutBuildList(type, p, RTNONE);
          break;
        }
        case kRbShort:
          rb = acutBuildList(type, integerOf<short>(g.at(1), "extended data"), RTNONE);
          break;
        case kRbLong:
          rb = acutBuildList(type, integerOf<int32_t>(g.at(1), "extended data"), RTNONE);
          break;
        case kRbBinary: {
          std::string hex = g.at(1).get<std::string>();
          std::vector<char> bytes;
          for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
          ads_binary bin{static_cast<short>(bytes.size()), bytes.data()};
          rb = acutBuildList(type, &bin, RTNONE);
          break;
        }
        default:
          throw std::runtime_error("bad extended data group");
      }
      if (tail)
        tail->rbnext = rb;
      else
        head = rb;
      tail = rb;
    }
    std::vector<resbuf*> sections;
    if (acdbXDataSplit(head, nullptr, sections) != Acad::eOk) throw std::runtime_error("bad extended data");
    acutRelRb(head);
    return sections;
  } catch (...) {
    acutRelRb(head);
    throw;
  }
}

// The drawing's header variables in the file's "header" record, all filed as integers, with the
// value a file without the key gets.
struct HeaderVariable {
  const char* key;
  int defaultValue;
  int (*get)(const AcDbDatabase& db);
  void (*set)(AcDbDatabase& db, int value);
};
const HeaderVariable kHeaderVariables[] = {
    {"tilemode", 1, [](const AcDbDatabase& db) { return db.tilemode() ? 1 : 0; },
     [](AcDbDatabase& db, int v) { db.setTilemode(v != 0); }},
    {"lunits", 2, [](const AcDbDatabase& db) -> int { return db.lunits(); },
     [](AcDbDatabase& db, int v) { db.setLunits(static_cast<short>(v)); }},
    {"luprec", 4, [](const AcDbDatabase& db) -> int { return db.luprec(); },
     [](AcDbDatabase& db, int v) { db.setLuprec(static_cast<short>(v)); }},
    {"insunits", 4, [](const AcDbDatabase& db) -> int { return db.insunits(); },
     [](AcDbDatabase& db, int v) { db.setInsunits(static_cast<short>(v)); }},
};

std::string handleOf(const AcDbStub* stub) {
  return utf8(standin::handleText(stub->handle));
}

// A few handles of a chain, for a message that must stay readable however long the chain is.
std::string chainText(const std::vector<std::string>& names) {
  const size_t kShown = 6;
  std::string text;
  for (size_t i = 0; i < names.size() && i < kShown; ++i) text += (i ? ", " : "") + names[i];
  if (names.size() > kShown) text += ", ... (" + std::to_string(names.size()) + " in all)";
  return text;
}

// Each object's owners lead up to one that has none: a chain that comes back to where it
// started would send every walk up it round for ever. Nothing says which link is wrong, so the
// file is refused rather than mended.
void checkOwners(const standin::StubTable& stubs) {
  enum : char { kFollowing = 1, kEndsWell = 2 };
  std::unordered_map<const AcDbStub*, char> state;
  std::vector<const AcDbStub*> chain;
  for (const auto& entry : stubs) {
    chain.clear();
    const AcDbStub* at = entry.second;
    while (at && at->object && !state.count(at)) {
      state[at] = kFollowing;
      chain.push_back(at);
      at = at->object->ownerId().stub();
    }
    if (at && state.count(at) && state[at] == kFollowing) {
      std::vector<std::string> through;
      for (auto it = std::find(chain.begin(), chain.end(), at) + 1; it != chain.end(); ++it)
        through.push_back(handleOf(*it));
      if (through.empty()) throw std::runtime_error("object " + handleOf(at) + " is its own owner");
      throw std::runtime_error("the owners of " + handleOf(at) + " come back to it through " +
                               chainText(through));
    }
    for (const AcDbStub* c : chain) state[c] = kEndsWell;
  }
}

AcDbBlockTableRecord* blockOf(const AcDbStub* stub) {
  return stub && stub->object ? AcDbBlockTableRecord::cast(stub->object) : nullptr;
}

// A block holds the blocks its references insert; none may hold itself, directly or through
// others, or its extents, picks and counts would go down for ever. The references of a block are
// those it lists and those that name it their owner, as walks down and up the blocks read them.
// Which reference is the wrong one is not known, so the file is refused rather than mended.
void checkBlocks(const standin::StubTable& stubs) {
  std::unordered_map<const AcDbStub*, std::vector<const AcDbStub*>> holds;
  auto note = [&](const AcDbStub* holder, const AcDbObject* object) {
    auto* ref = AcDbBlockReference::cast(object);
    const AcDbStub* block = ref ? ref->blockTableRecord().stub() : nullptr;
    if (blockOf(holder) && blockOf(block)) holds[holder].push_back(block);
  };
  for (const auto& [h, stub] : stubs) {
    note(stub->object->ownerId().stub(), stub->object);
    if (const AcDbBlockTableRecord* record = blockOf(stub))
      for (const AcDbObjectId& id : standin::items(standin::DbAccess::entities(record)))
        if (id.stub() && id.stub()->object && id.stub()->object->ownerId().stub() != stub)
          note(stub, id.stub()->object);
  }
  // Depth first, on a stack of its own: a legal drawing may nest its blocks very deep.
  enum : char { kOnPath = 1, kDone = 2 };
  std::unordered_map<const AcDbStub*, char> state;
  struct Step {
    const AcDbStub* block;
    size_t next;
  };
  std::vector<Step> path;
  static const std::vector<const AcDbStub*> kNone;
  for (const auto& [h, start] : stubs) {
    if (!holds.count(start) || state.count(start)) continue;
    state[start] = kOnPath;
    path.push_back({start, 0});
    while (!path.empty()) {
      Step& step = path.back();
      auto held = holds.find(step.block);
      const std::vector<const AcDbStub*>& inner = held == holds.end() ? kNone : held->second;
      if (step.next == inner.size()) {
        state[step.block] = kDone;
        path.pop_back();
        continue;
      }
      const AcDbStub* block = inner[step.next++];
      auto found = state.find(block);
      if (found == state.end()) {
        state[block] = kOnPath;
        path.push_back({block, 0});
      } else if (found->second == kOnPath) {
        std::vector<std::string> through;
        auto it = path.begin();
        while (it->block != block) ++it;
        for (++it; it != path.end(); ++it)
          through.push_back('"' + utf8(standin::recordName(blockOf(it->block))) + '"');
        const std::string name = '"' + utf8(standin::recordName(blockOf(block))) + '"';
        throw std::runtime_error(through.empty()
                                     ? "block " + name + " holds itself"
                                     : "block " + name + " holds itself through " + chainText(through));
      }
    }
  }
}
}  // namespace

// Reading and writing whole drawings; a friend of the database.
class AcDbDrawingFile {
 public:
  static Acad::ErrorStatus read(AcDbDatabase& db, const ACHAR* fileName);
  static Acad::ErrorStatus write(const AcDbDatabase& db, const ACHAR* fileName, bool backup = false);

 private:
  // The database's own tables and objects in the file's "tables" record, each by handle; every
  // one must be there.
  struct TableEntry {
    const char* key;
    AcDbObjectId AcDbDatabase::*member;
  };
  static constexpr TableEntry kTables[] = {
      {"blockTable", &AcDbDatabase::m_blockTable},   {"layerTable", &AcDbDatabase::m_layerTable},
      {"regAppTable", &AcDbDatabase::m_regAppTable}, {"namedObjects", &AcDbDatabase::m_nod},
      {"modelSpace", &AcDbDatabase::m_modelSpace},   {"paperSpace", &AcDbDatabase::m_paperSpace},
      {"clayer", &AcDbDatabase::m_clayer},
  };
  // Tables a file may lack (saved before the drawing held them): made afresh when missing.
  static constexpr TableEntry kStandardTables[] = {
      {"linetypeTable", &AcDbDatabase::m_linetypeTable}, {"textStyleTable", &AcDbDatabase::m_textStyleTable},
      {"dimStyleTable", &AcDbDatabase::m_dimStyleTable}, {"viewTable", &AcDbDatabase::m_viewTable},
      {"viewportTable", &AcDbDatabase::m_viewportTable}, {"ucsTable", &AcDbDatabase::m_ucsTable},
      {"textstyle", &AcDbDatabase::m_textstyle},
  };
};

Acad::ErrorStatus AcDbDrawingFile::read(AcDbDatabase& target, const ACHAR* fileName) {
  std::ifstream in(utf8(fileName), std::ios::binary);
  if (!in) return Acad::eFileNotFound;
  ++g_drawingFilesRead;
  json root;
  auto* db = new AcDbDatabase(false);
  std::vector<std::string> repairs;
  try {
    root = json::parse(in);
    if (root.value("format", "") != "cadhost-drawing") throw std::runtime_error("not a drawing");
    JsonFiler filer(root, db, true);
    // First every handle gets its stub, then each object is built and reads its own fields.
    for (const json& o : root.at("objects")) filer.idOf(o.at("handle").get<std::string>());
    for (json& o : root.at("objects")) {
      AcDbObjectId id = filer.idOf(o.at("handle").get<std::string>());
      if (id.stub()->object)
        throw std::runtime_error("two objects under handle " + o.at("handle").get<std::string>());
      auto* cls = AcRxClass::cast(acrxClassDictionaryPtr()->at(fromUtf8(o.at("class").get<std::string>())));
      AcDbObject* obj = cls ? AcDbObject::cast(cls->create()) : nullptr;
      if (!obj) throw std::runtime_error("unknown class " + o.at("class").get<std::string>());
      id.stub()->object = obj;
      standin::DbAccess::attach(obj, id);
      JsonFiler of(o, db, true);
      AcDbObjectId owner, ext;
      if (of.readHardId("owner", owner)) obj->setOwnerId(owner);
      if (of.readHardId("extdict", ext)) standin::DbAccess::setExtensionDictionary(obj, ext);
      bool erased = false;
      of.readBool("erased", erased);
      standin::DbAccess::setErased(obj, erased);
      id.stub()->erased = erased;
      if (o.contains("xdata")) standin::DbAccess::replaceXData(obj, xdataFromJson(o["xdata"]));
      if (obj->dwgInFields(&of) != Acad::eOk)
        throw std::runtime_error("bad record " + o.at("handle").get<std::string>());
    }
    for (auto& [h, stub] : *db->m_stubs)
      if (!stub->object) throw std::runtime_error("a handle names no object");
    checkOwners(*db->m_stubs);
    checkBlocks(*db->m_stubs);
    const json& t = root.at("tables");
    for (const TableEntry& e : kTables) db->*e.member = filer.idOf(t.at(e.key).get<std::string>());
    for (const TableEntry& e : kStandardTables)
      if (t.contains(e.key)) db->*e.member = filer.idOf(t.at(e.key).get<std::string>());
    const json& hdr = root.at("header");
    for (const HeaderVariable& v : kHeaderVariables)
      v.set(*db, hdr.contains(v.key) ? integerOf<short>(hdr.at(v.key), v.key) : v.defaultValue);
    if (hdr.contains("textsize") && db->setTextsize(numberOf(hdr.at("textsize"), "textsize")) != Acad::eOk)
      throw std::runtime_error("bad textsize");
    // Every handle read lies below the database's seed by now. A seed in the file that is not
    // above them all is raised, as the host's audit does: the handles it would give are taken.
    if (root.contains("handseed")) {
      const std::string text = root.at("handseed").get<std::string>();
      AcDbHandle seed(fromUtf8(text));
      if (seed.value() >= db->m_next.value())
        db->m_next = seed;
      else
        repairs.push_back("its handle seed " + text + " is not above every handle; it is set to " +
                          utf8(standin::handleText(db->m_next)));
    } else if (db->m_next.value() < 0x100) {
      db->m_next = AcDbHandle(0x100);
    }
    db->buildStandardObjects();
  } catch (const std::exception& e) {
    delete db;
    standin::hostPrint(CString(_T("\nThe drawing file ")) + fileName + _T(" cannot be read: ") +
                       fromUtf8(e.what()) + _T("\n"));
    return Acad::eBadDwgHeader;
  }
  // The whole file is read: it now replaces the target's contents.
  target.clear();
  std::swap(target.m_stubs, db->m_stubs);
  for (auto& [h, stub] : *target.m_stubs) stub->db = &target;
  target.m_next = db->m_next;
  for (const TableEntry& e : kTables) target.*e.member = db->*e.member;
  for (const TableEntry& e : kStandardTables) target.*e.member = db->*e.member;
  for (const HeaderVariable& v : kHeaderVariables) v.set(target, v.get(*db));
  target.m_textsize = db->m_textsize;
  target.m_fileName = fileName;
  delete db;
  for (const std::string& repair : repairs)
    standin::hostPrint(CString(_T("\nThe drawing file ")) + fileName + _T(": ") + fromUtf8(repair) + _T("."));
  return Acad::eOk;
}

namespace {
// Windows refuses to replace a read-only file or to write into a read-only folder. The write bits
// are read here for every user, root included, so that a refused save behaves the same anywhere.
bool isReadOnly(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0) return true;
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return stat(dir.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}
// The drawing about to be replaced, kept as its backup beside it (an older backup gives way).
// The old file stays under its own name until the new one is renamed over it, so no moment
// leaves the drawing missing; false, with nothing changed, when the backup cannot be made.
bool keepBackup(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return true;
  std::string bak = path;
  const size_t slash = bak.rfind('/');
  const size_t dot = bak.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) bak.erase(dot);
  bak += ".bak";
  const std::string tmp = bak + ".~" + std::to_string(getpid()) + ".tmp";
  std::remove(tmp.c_str());
  std::error_code ec;
  // A second name for the old file; a file system without links gets a copy.
  if (link(path.c_str(), tmp.c_str()) != 0 &&
      !std::filesystem::copy_file(path, tmp, std::filesystem::copy_options::overwrite_existing, ec))
    return false;
  if (std::rename(tmp.c_str(), bak.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}
}  // namespace

Acad::ErrorStatus AcDbDrawingFile::write(const AcDbDatabase& db, const ACHAR* fileName, bool backup) {
  json root;
  root["format"] = "cadhost-drawing";
  root["version"] = 1;
  root["handseed"] = utf8(standin::handleText(db.m_next));
  json& header = root["header"] = json::object();
  for (const HeaderVariable& v : kHeaderVariables) header[v.key] = v.get(db);
  header["textsize"] = db.m_textsize;
  json& tables = root["tables"] = json::object();
  for (const TableEntry& e : kTables) tables[e.key] = utf8(standin::handleText((db.*e.member).handle()));
  for (const TableEntry& e : kStandardTables)
    if (!(db.*e.member).isNull()) tables[e.key] = utf8(standin::handleText((db.*e.member).handle()));
  json objects = json::array();
  for (auto& [h, stub] : *db.m_stubs) {
    if (!stub->object) continue;
    json o;
    o["handle"] = utf8(standin::handleText(h));
    o["class"] = utf8(stub->object->isA()->name());
    JsonFiler filer(o, const_cast<AcDbDatabase*>(&db), false);
    filer.writeHardId("owner", stub->object->ownerId());
    filer.writeHardId("extdict", stub->object->extensionDictionary());
    if (stub->erased) o["erased"] = true;
    const auto& xdata = standin::DbAccess::xdata(stub->object);
    if (!xdata.empty()) o["xdata"] = xdataToJson(xdata);
    stub->object->dwgOutFields(&filer);
    objects.push_back(o);
  }
  root["objects"] = objects;
  std::string path = utf8(fileName);
  if (isReadOnly(path)) return Acad::eFileAccessErr;
  const standin::LaterWriteTime later(path);
  // Named by process, as the workbook save does, so two hosts saving one drawing never share it.
  std::string tmp = path + ".~" + std::to_string(getpid()) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return Acad::eFileAccessErr;
    out << root.dump(1) << '\n';
    out.flush();
    if (!out) {
      out.close();
      std::remove(tmp.c_str());
      return Acad::eFileAccessErr;
    }
  }
  if (backup && !keepBackup(path)) {
    std::remove(tmp.c_str());
    return Acad::eFileAccessErr;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return Acad::eFileAccessErr;
  }
  // A script saves faster than file times tick: readers of the file see a later drawing.
  later.apply();
  return Acad::eOk;
}

long standin::drawingFilesRead() {
  return g_drawingFilesRead.load();
}

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName) {
  if (!fileName || !*fileName) return Acad::eInvalidInput;
  Acad::ErrorStatus es = AcDbDrawingFile::read(*this, fileName);
  if (es == Acad::eOk) standin::completeFieldList(this);
  return es;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName) {
  return saveAs(fileName, false);
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName, const bool bBakAndRename,
                                       const AcDb::AcDbDwgVersion, const SecurityParams*) {
  if (!fileName || !*fileName) return Acad::eInvalidInput;
  Acad::ErrorStatus es = AcDbDrawingFile::write(*this, fileName, bBakAndRename);
  if (es == Acad::eOk) m_fileName = fileName;
  return es;
}
