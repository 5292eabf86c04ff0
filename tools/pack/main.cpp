// mavo-pack: source folders to a package folder or to a version of a server tree.

#include <CLI/CLI.hpp>

#include <iostream>

#include "package_builder.h"
#include "record_encoder.h"
#include "server_tree.h"
#include "platform/content/asset.h"

// The exit status tells a caller what went wrong: 0 for success or a help request, 2 for a bad
// command line, 1 for a pack or release that failed.
int main(int argc, char** argv) {
    CLI::App app{"mavo-pack: packs source folders into a package"};
    app.require_subcommand(1);

    mavo::pack::PackageOptions package;
    std::vector<std::string> packageSources;
    std::string packageOutput;
    // `version` and `root` serve both subcommands, which works because exactly one of them can be
    // given in a run.
    long long version = 0;
    std::string root;
    auto* packageCommand = app.add_subcommand("package", "pack source folders into a package folder");
    packageCommand->add_option("SRC", packageSources, "source folders; a later one overrides an earlier one file by file")
        ->required()
        ->check(CLI::ExistingDirectory);
    packageCommand->add_option("-o", packageOutput, "the package folder to write")->required();
    // The option objects are kept so that "not given" can be told from a value: `--version 0`
    // still counts as a version.
    auto* versionOption = packageCommand->add_option("--version", version, "the resource version of the package");
    auto* rootOption = packageCommand->add_option("--root", root, "the resource server's root URL (none: the package starts offline)");
    packageCommand->add_flag("--unchecked-templates", package.uncheckedTemplates,
                             "copy prefabs and scenes without reading them against this host's classes");

    std::vector<std::string> releaseSources;
    std::string releaseOutput;
    auto* releaseCommand = app.add_subcommand("release", "add a version to a server tree");
    releaseCommand->add_option("SRC", releaseSources, "source folders; a later one overrides an earlier one file by file")
        ->required()
        ->check(CLI::ExistingDirectory);
    releaseCommand->add_option("-o", releaseOutput, "the server tree to add the version to")->required();
    releaseCommand->add_option("--version", version, "the new resource version, above the last one released")->required();
    releaseCommand->add_option("--root", root, "the resource server's root URL, as the game will reach it")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints the help or the error itself and returns 0 for help; its various error
        // codes are folded into 2.
        return app.exit(e) == 0 ? 0 : 2;
    }

    if (releaseCommand->parsed()) {
        mavo::pack::ReleaseOptions release;
        // The order of the command line is kept, since a later source overrides an earlier one.
        for (const auto& source : releaseSources) release.sources.emplace_back(source);
        release.output = releaseOutput;
        release.version = version;
        release.root = root;
        try {
            // The encoder has to be in place before packing starts, because records are encoded
            // through it.
            mavo::pack::InstallConfigRecordEncoder();
            mavo::pack::Release(release);
        } catch (const std::exception& e) {
            std::cerr << "mavo-pack: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    for (const auto& source : packageSources) package.sources.emplace_back(source);
    package.output = packageOutput;
    // Left unset, the version makes `BuildPackage` skip the version records, and with no root
    // either, settings.json is copied as it stands.
    if (*versionOption) package.version = version;
    if (*rootOption) package.root = root;
    try {
        mavo::pack::InstallConfigRecordEncoder();
        mavo::pack::BuildPackage(package);
    } catch (const std::exception& e) {
        std::cerr << "mavo-pack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
