#include "package_builder.h"

#include <charconv>
#include <map>
#include <random>

#include "content_checks.h"
#include "nav_baker.h"
#include "platform/content/content_json.h"
#include "platform/content/bundle_format.h"
#include "platform/content/script_archive_cipher.h"
#include "platform/content/zip_archive.h"
#include "platform/runtime/text.h"
#include "record_encoder.h"
#include "schema_compiler.h"
#include "server_tree.h"

namespace mavo::pack {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kMarker = ".mavo-package";

// Relative path ('/'-separated) -> the file that wins for it.
using FileSet = std::map<std::string, fs::path>;
// Relative path -> every source's file of that path, in source order.
using Layers = std::map<std::string, std::vector<fs::path>>;

bool IsRecordSource(const std::string& path, std::string_view folder) {
    if (!text::StartsWith(path, folder) || !text::EndsWith(path, ".textproto")) return false;
    return path.find('/', folder.size()) == std::string::npos;
}

// Configuration tables are joined across the sources rather than overridden, so that a game
// adds its rows to the base's tables (the skill table has a way of its own).
bool IsJoinedTable(const std::string& path) {
    return IsRecordSource(path, "Conf/") && path != "Conf/SkillActInfo.textproto";
}

FileSet Gather(const std::vector<fs::path>& sources, Layers& joined) {
    FileSet files;
    for (const auto& source : sources) {
        std::error_code error;
        if (!fs::is_directory(source, error)) throw ContentError(source.string() + ": not a folder");
        for (auto it = fs::recursive_directory_iterator(source, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file(error)) continue;
            // Lexically: resolving links here would name the target's place, outside the source.
            std::string path = it->path().lexically_relative(source).generic_string();
            if (IsJoinedTable(path)) joined[path].push_back(it->path());
            files[path] = it->path();
        }
        if (error) throw ContentError(source.string() + ": " + error.message());
    }
    return files;
}

Bytes ReadSource(const fs::path& file) {
    auto bytes = files::Read(file);
    if (!bytes) throw ContentError(file.string() + ": cannot be read");
    return std::move(*bytes);
}

void Write(const fs::path& file, std::span<const uint8_t> bytes) {
    if (!files::Replace(file, bytes)) throw ContentError(file.string() + ": cannot be written");
}

// The output folder is emptied first, but only one that this tool made (or a new one):
// a wrong -o must never wipe someone's folder.
void PrepareOutput(const fs::path& output) {
    std::error_code error;
    if (fs::exists(output, error)) {
        bool empty = fs::is_directory(output, error) &&
                     fs::directory_iterator(output, error) == fs::directory_iterator();
        if (!empty && !fs::exists(output / kMarker, error)) {
            throw ContentError(output.string() +
                               ": exists and is not a package folder; refusing to replace it");
        }
        fs::remove_all(output, error);
        if (error) throw ContentError(output.string() + ": cannot be emptied (" + error.message() + ")");
    }
    fs::create_directories(output, error);
    if (error) throw ContentError(output.string() + ": cannot be created (" + error.message() + ")");
    Write(output / kMarker, Bytes{});
}

struct Settings {
    json document = json::object();
    std::string file = "settings.json";

    ScriptArchiveCipher Cipher() const {
        const json& key = document.contains("cipherKey") ? document["cipherKey"] : json();
        const json& delta = document.contains("cipherDelta") ? document["cipherDelta"] : json();
        if (!key.is_array() || key.size() != 4 || !delta.is_number_unsigned()) {
            throw ContentError(
                file + ": \"cipherKey\" (four numbers) and \"cipherDelta\" are needed to encipher Lua/");
        }
        std::array<uint32_t, 4> words{};
        for (size_t i = 0; i < 4; ++i) {
            if (!key[i].is_number_unsigned() || key[i].get<uint64_t>() > 0xFFFFFFFFu) {
                throw ContentError(file + ": \"cipherKey\" must hold four 32-bit numbers");
            }
            words[i] = key[i].get<uint32_t>();
        }
        if (delta.get<uint64_t>() > 0xFFFFFFFFu)
            throw ContentError(file + ": \"cipherDelta\" must fit in 32 bits");
        return ScriptArchiveCipher(words, delta.get<uint32_t>());
    }
    bool ScrambleBundles() const { return document.value("assetBundleEncrypt", false); }
    /// The number of the layer named "Ground", whose colliders are a map's walkable ground.
    std::optional<int> GroundLayer() const {
        auto layers = document.find("layers");
        if (layers == document.end() || !layers->is_object()) return std::nullopt;
        for (const auto& [number, name] : layers->items()) {
            int layer = -1;
            auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), layer);
            if (name == "Ground" && error == std::errc() && end == number.data() + number.size() &&
                layer >= 0 && layer < 32) {
                return layer;
            }
        }
        return std::nullopt;
    }
};

Settings ReadSettings(const FileSet& files) {
    Settings settings;
    auto it = files.find("settings.json");
    if (it == files.end()) return settings;
    settings.file = it->second.string();
    Bytes bytes = ReadSource(it->second);
    settings.document = ReadContentJson(bytes, settings.file);
    if (!settings.document.is_object()) {
        throw ContentError(settings.file + ": not a JSON object");
    }
    return settings;
}

// The bundle folder a path lies in ("UI/Common.mavo3d") and the path inside it; none when
// the path lies in no bundle folder.
std::optional<std::pair<std::string, std::string>> InBundle(const std::string& path) {
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) return std::nullopt;
        if (text::EndsWith(text::ToLower(path.substr(start, slash - start)), ".mavo3d")) {
            return std::make_pair(path.substr(0, slash), path.substr(slash + 1));
        }
        start = slash + 1;
    }
}

// Skill action sources: every ".textproto" under Battle/, at any depth, is a part of the
// table "SkillActInfo".
bool IsSkillSource(const std::string& path) {
    return text::StartsWith(path, "Battle/") && text::EndsWith(path, ".textproto");
}

uint64_t ContentSeed(std::span<const uint8_t> bytes) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

std::string Stem(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    return name.substr(0, name.size() - std::string(".textproto").size());
}

// Prefabs and scenes, in bundles or beside them (the boot scene), are read by the game's own
// reader here, so that an unknown component or field stops the pack.
void CheckIfTemplate(const PackageOptions& options, const std::string& path, std::span<const uint8_t> bytes,
                     const fs::path& source) {
    if (options.uncheckedTemplates) return;
    const std::string lower = text::ToLower(path);
    if (text::EndsWith(lower, ".prefab")) CheckTemplate(bytes, source.string(), false);
    if (text::EndsWith(lower, ".scene")) CheckTemplate(bytes, source.string(), true);
}

}  // namespace

void BuildPackage(const PackageOptions& options) {
    Layers joined;
    FileSet files = Gather(options.sources, joined);
    Settings settings = ReadSettings(files);
    PrepareTemplateChecks(settings.document);
    PrepareOutput(options.output);

    ZipWriter scripts, tables;
    bool hasScripts = false, hasTables = false;
    // The parts of the skill table, in path order (Battle/ before Conf/): text-format
    // sources concatenate into one record, and a later row of a skill id replaces an earlier.
    std::string skillSources;
    std::string skillFile;
    std::map<std::string, ZipWriter> bundles;
    SchemaFiles schemas;
    for (const auto& [path, source] : files) {
        if (text::StartsWith(path, "Lua/") && text::EndsWith(path, ".proto")) {
            schemas[path.substr(4)] = source;
        } else if (text::StartsWith(path, "Lua/")) {
            Bytes bytes = ReadSource(source);
            if (text::EndsWith(path, ".lua")) CheckScript(bytes, source.string());
            scripts.Add(path.substr(4), std::move(bytes));
            hasScripts = true;
        } else if ((IsSkillSource(path) && !InBundle(path)) || path == "Conf/SkillActInfo.textproto") {
            Bytes bytes = ReadSource(source);
            skillSources.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            skillSources += '\n';
            skillFile = skillFile.empty() ? source.string() : skillFile + ", " + source.string();
        } else if (IsJoinedTable(path)) {
            // Each source's rows are encoded on their own; encodings that follow one another
            // read as one record whose lists hold every source's rows, in source order.
            std::string table = Stem(path);
            Bytes record;
            for (const fs::path& part : joined.at(path)) {
                Bytes bytes = ReadSource(part);
                Bytes encoded = EncodeRecord(
                    table, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), part.string());
                record.insert(record.end(), encoded.begin(), encoded.end());
            }
            tables.Add(table, std::move(record));
            hasTables = true;
        } else if (IsRecordSource(path, "Map/data/")) {
            Bytes bytes = ReadSource(source);
            std::string map = Stem(path);
            Write(options.output / "Map" / "data" / (map + ".txt"),
                  EncodeRecord("Map/" + map,
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                               source.string()));
        } else if (auto bundle = InBundle(path)) {
            Bytes bytes = ReadSource(source);
            CheckIfTemplate(options, path, bytes, source);
            if (auto ground = settings.GroundLayer(); ground && text::EndsWith(bundle->second, ".scene")) {
                if (auto mesh = BakeSceneNavigation(bytes, *ground, source.string())) {
                    const std::string& inside = bundle->second;
                    bundles[bundle->first].Add(inside.substr(0, inside.size() - 6) + ".navmesh",
                                               std::move(*mesh));
                }
            }
            bundles[bundle->first].Add(bundle->second, std::move(bytes));
        } else if (path == "settings.json" && (options.version || options.root)) {
            json document = settings.document;
            if (options.version) document["resourceVersion"] = *options.version;
            if (options.root) document["resourceRoot"] = *options.root;
            Write(options.output / path,
                  std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(document.dump(2).data()),
                                           document.dump(2).size()));
        } else {
            Bytes bytes = ReadSource(source);
            CheckIfTemplate(options, path, bytes, source);
            Write(options.output / path, bytes);
        }
    }
    for (auto& [name, set] : CompileSchemas(schemas)) {
        scripts.Add(name, std::move(set));
        hasScripts = true;
    }
    if (hasScripts) {
        Bytes archive = scripts.Finish();
        settings.Cipher().Encrypt(archive);
        Write(options.output / "Lua.txt", archive);
    }
    if (!skillFile.empty()) {
        tables.Add("SkillActInfo", EncodeRecord("SkillActInfo", skillSources, skillFile));
        hasTables = true;
    }
    if (hasTables) Write(options.output / "Conf" / "data.txt", tables.Finish());
    for (auto& [path, writer] : bundles) {
        Bytes bytes = bundle_format::Compose(writer.Finish());
        if (settings.ScrambleBundles()) {
            // Seeded by the content, so that an unchanged bundle packs to the same bytes.
            std::mt19937_64 engine{ContentSeed(bytes)};
            std::uniform_real_distribution<double> uniform(0.0, 1.0);
            bundle_format::Scramble(bytes, [&] { return uniform(engine); });
        }
        Write(options.output / path, bytes);
    }
    if (options.version) AddVersionRecords(options);
}

}  // namespace mavo::pack
