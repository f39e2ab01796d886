// Cost of the look-ups on the largest tables (per reply, per header line, per sample).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "vocabulary/VocabularyReaders.h"

using namespace kx;

namespace {

// Every code of the table plus a miss, looked up in turn.
void BM_RangeTableById(benchmark::State& state) {
    std::vector<int32_t> codes;
    for (const VocabularyRow& r : RangeTable) codes.push_back(r.code);
    codes.push_back(9999);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&FindTableRowById(codes[i], RangeTable));
        i = (i + 1) % codes.size();
    }
}
BENCHMARK(BM_RangeTableById);

// The slowest codes: those behind the alias block, found by a walk.
void BM_RangeTableByIdBehindAliases(benchmark::State& state) {
    int32_t code = 149;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&FindTableRowById(code, RangeTable));
        code = code == 154 ? 149 : code + 1;
    }
}
BENCHMARK(BM_RangeTableByIdBehindAliases);

// Reply keywords in lower case, every token of the table plus a miss.
void BM_RangeTableByToken(benchmark::State& state) {
    std::vector<std::string> words;
    for (const VocabularyRow& r : RangeTable) {
        std::string w = r.token;
        for (char& c : w) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        words.push_back(w);
    }
    words.push_back("ERR");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&FindTableRowByToken(words[i], RangeTable));
        i = (i + 1) % words.size();
    }
}
BENCHMARK(BM_RangeTableByToken);

void BM_RangeTableByText(benchmark::State& state) {
    std::vector<std::wstring> texts;
    for (const VocabularyRow& r : RangeTable) texts.emplace_back(r.text);
    texts.push_back(L"tc_k");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&FindTableRowByText(texts[i], RangeTable));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_RangeTableByText);

// A whole condition-file header's worth of keys through one reader per pass.
void BM_HeaderKeyTableReadAllKeys(benchmark::State& state) {
    std::vector<std::wstring> keys;
    for (const HeaderKeyRow& r : HeaderKeyTable) keys.emplace_back(r.name);
    for (auto _ : state) {
        HeaderKeyReader reader;
        for (const std::wstring& k : keys) benchmark::DoNotOptimize(reader.Lookup(k));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_HeaderKeyTableReadAllKeys);

// One key looked up from the start of the table (the worst single line: near the end).
void BM_HeaderKeyTableLastKey(benchmark::State& state) {
    for (auto _ : state) {
        HeaderKeyReader reader;
        benchmark::DoNotOptimize(reader.Lookup(L"EventFilePath"));
    }
}
BENCHMARK(BM_HeaderKeyTableLastKey);

// Header key id -> row: the id look-up of the header table is a position walk.
void BM_HeaderKeyTableById(benchmark::State& state) {
    int32_t id = 0;
    for (auto _ : state) {
        const HeaderKeyRow* found = nullptr;
        for (const HeaderKeyRow& r : HeaderKeyTable) {
            if (r.id == id) {
                found = &r;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
        id = (id + 1) % 430;
    }
}
BENCHMARK(BM_HeaderKeyTableById);

void BM_CommandIdNameById(benchmark::State& state) {
    int32_t id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CommandIdName(id));
        id = (id + 1) % 360;
    }
}
BENCHMARK(BM_CommandIdNameById);

// Name -> command id: a walk over the names (nothing in the program needs it on a hot path).
void BM_CommandIdNameByName(benchmark::State& state) {
    std::vector<std::string> names;
    for (const VocabularyPair& p : CommandIdNameTable) names.emplace_back(p.name);
    std::size_t i = 0;
    for (auto _ : state) {
        int32_t code = -1;
        for (const VocabularyPair& p : CommandIdNameTable) {
            if (names[i] == p.name) {
                code = p.code;
                break;
            }
        }
        benchmark::DoNotOptimize(code);
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_CommandIdNameByName);

}  // namespace
