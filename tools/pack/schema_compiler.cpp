#include "schema_compiler.h"

#include <google/protobuf/compiler/importer.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <deque>
#include <set>

#include "platform/content/asset.h"

namespace mavo::pack {

namespace {

namespace pb = google::protobuf;

// Serves the schemas of the package, and only those: an import names another schema under Lua/,
// never a file elsewhere on the machine.
class PackageSourceTree final : public pb::compiler::SourceTree {
public:
    explicit PackageSourceTree(const SchemaFiles& schemas) : schemas_(schemas) {}

    pb::io::ZeroCopyInputStream* Open(const std::string& filename) override {
        auto it = schemas_.find(filename);
        if (it == schemas_.end()) {
            error_ = "no schema \"" + filename + "\" under Lua/";
            return nullptr;
        }
        auto bytes = files::Read(it->second);
        if (!bytes) {
            error_ = it->second.string() + ": cannot be read";
            return nullptr;
        }
        const std::string& held = held_.emplace_back(bytes->begin(), bytes->end());
        // The parser takes the stream and deletes it when the file is read.
        return new pb::io::ArrayInputStream(held.data(), static_cast<int>(held.size()));
    }
    std::string GetLastErrorMessage() override { return error_; }

private:
    const SchemaFiles& schemas_;
    std::deque<std::string> held_;  // the texts stay where they are while the streams read them
    std::string error_;
};

// Keeps the first fault found in one of the package's schemas (an import that is not there is
// also reported against the missing name; the importing file's line says more), else the first.
class FirstError final : public pb::compiler::MultiFileErrorCollector {
public:
    explicit FirstError(const SchemaFiles& schemas) : schemas_(schemas) {}

    void AddError(const std::string& filename, int line, int column, const std::string& message) override {
        auto it = schemas_.find(filename);
        const bool known = it != schemas_.end();
        if (inSchema_ || (!text.empty() && !known)) return;
        std::string where = known ? it->second.string() : "Lua/" + filename;
        // The parser counts lines and columns from 0, or gives -1 for a fault of the whole file.
        text = line < 0 ? where + ": " + message
                        : where + ":" + std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " +
                              message;
        inSchema_ = known;
    }

    std::string text;

private:
    const SchemaFiles& schemas_;
    bool inSchema_ = false;
};

// The file and its imports, each before the files that import it, as a descriptor set wants them.
void AddWithImports(const pb::FileDescriptor* file, std::set<std::string>& added,
                    pb::FileDescriptorSet& set) {
    if (!added.insert(file->name()).second) return;
    for (int i = 0; i < file->dependency_count(); ++i) AddWithImports(file->dependency(i), added, set);
    file->CopyTo(set.add_file());
}

}  // namespace

std::map<std::string, Bytes> CompileSchemas(const SchemaFiles& schemas) {
    std::map<std::string, Bytes> compiled;
    if (schemas.empty()) return compiled;
    PackageSourceTree tree(schemas);
    FirstError errors(schemas);
    pb::compiler::Importer importer(&tree, &errors);
    for (const auto& [name, file] : schemas) {
        const pb::FileDescriptor* descriptor = importer.Import(name);
        if (!descriptor) {
            throw ContentError(errors.text.empty() ? file.string() + ": cannot be compiled" : errors.text);
        }
        pb::FileDescriptorSet set;
        std::set<std::string> added;
        AddWithImports(descriptor, added, set);
        std::string bytes = set.SerializeAsString();
        compiled[name.substr(0, name.size() - std::string(".proto").size()) + ".pb"] =
            Bytes(bytes.begin(), bytes.end());
    }
    return compiled;
}

}  // namespace mavo::pack
