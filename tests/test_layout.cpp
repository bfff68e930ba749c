// The folders of src/ depend on one another in one direction only: the runtime at the bottom,
// then the media, the game's pieces, the score pages and the launcher, and the program with
// its start-up and title menu on top. The one exception is the context object, which gathers
// every piece's state and is handed to every piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path source_root = fs::path(ZV_SOURCE_DIR) / "src";
const std::string context_header = "program/game.h";

using FolderGraph = std::map<std::string, std::set<std::string>>;

// folder -> the folders its files include from (its own left out)
FolderGraph folder_includes()
{
    const std::regex include_line(R"re(^\s*#\s*include\s+"([^"]+)")re");
    FolderGraph graph;
    for (const auto& entry : fs::recursive_directory_iterator(source_root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const std::string from = fs::relative(entry.path().parent_path(), source_root).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, include_line))
                continue;
            const std::string target = m[1].str();
            if (target == context_header || !fs::exists(source_root / target))
                continue;
            const std::string to = fs::path(target).parent_path().generic_string();
            if (to != from)
                graph[from].insert(to);
        }
    }
    return graph;
}

// A chain of folders that leads back to its first, or empty.
std::vector<std::string> find_loop(const FolderGraph& graph)
{
    std::map<std::string, int> state;  // 1 on the current path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> loop;
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        const auto out = graph.find(folder);
        if (out != graph.end()) {
            for (const std::string& next : out->second) {
                if (state[next] == 1) {
                    loop.assign(std::find(path.begin(), path.end(), next), path.end());
                    loop.push_back(next);
                    return true;
                }
                if (state[next] == 0 && visit(next))
                    return true;
            }
        }
        path.pop_back();
        state[folder] = 2;
        return false;
    };
    for (const auto& [folder, targets] : graph)
        if (state[folder] == 0 && visit(folder))
            break;
    return loop;
}

std::string joined(const std::vector<std::string>& folders)
{
    std::string out;
    for (const std::string& f : folders)
        out += (out.empty() ? "" : " -> ") + (f.empty() ? std::string("src") : f);
    return out;
}

TEST(Layout, NoFolderDependsOnItselfThroughOthers)
{
    const FolderGraph graph = folder_includes();
    ASSERT_TRUE(graph.count("scores")) << "no includes found under " << source_root;
    EXPECT_EQ(joined(find_loop(graph)), "");
}

TEST(Layout, TheLoopFinderSeesALoop)
{
    const FolderGraph graph = {{"game", {"platform", "scores"}}, {"scores", {"launcher"}}, {"launcher", {"game"}}};
    EXPECT_EQ(joined(find_loop(graph)), "game -> scores -> launcher -> game");
}

}  // namespace
