// Engine core costs: message dispatch, a frame of many behaviours, store writes and reads.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/reflection.h"

namespace starhop::platform {
namespace {

// Both engine benchmarks run on this behaviour. Its bodies are a single addition each, so the
// measured time is the engine's way of reaching them: by name for `hit`, by the frame loop for
// `on_update`.
class Sc_bench_counter : public Behaviour {
  public:
    int hits = 0;
    int frames = 0;
    void on_update() override { ++frames; }
    void hit(int n) { hits += n; }
};

// The string "hit" is what `BM_MessageDispatch` sends, so the two must change together.
STARHOP_REGISTER(Sc_bench_counter) {
    r.method("hit", &Sc_bench_counter::hit);
}

std::unique_ptr<Engine> make_engine() {
    EngineConfig cfg;
    cfg.content_root = STARHOP_TEST_FIXTURES "/content";
    auto e = std::make_unique<Engine>(cfg);
    (void)e->load_project();
    (void)e->store().open(":memory:");
    return e;
}

// The component is attached before `start_running`, so the object starts with its behaviour
// already in place.
GameObject& make_object(Engine& e, const std::string& name) {
    GameObject& o = e.scene().create_object(name);
    o.attach_component(ClassRegistry::instance().create("Sc_bench_counter"));
    e.scene().start_running(o);
    return o;
}

// The reference, the name and the argument are built before the loop, which leaves only `send` in
// the timing.
void BM_MessageDispatch(benchmark::State& state) {
    auto e = make_engine();
    GameObject& o = make_object(*e, "target");
    ObjRef ref = o.ref();
    Name hit("hit");
    Arg one = 1;
    for (auto _ : state)
        e->send(ref, hit, one);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MessageDispatch);

void BM_FrameOfObjects(benchmark::State& state) {
    auto e = make_engine();
    for (int i = 0; i < state.range(0); ++i)
        make_object(*e, "o" + std::to_string(i));
    // One untimed frame takes the objects' first-frame work out of the measurement.
    e->run_frame();
    for (auto _ : state)
        e->run_frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfObjects)->Arg(1000);

void BM_StoreWriteFile(benchmark::State& state) {
    auto path = std::filesystem::temp_directory_path() / "starhop_bench_store.db";
    std::filesystem::remove(path);
    Store s;
    (void)s.open(path.string());
    // The counter rises with each write, so no write repeats the value already stored.
    int i = 0;
    for (auto _ : state)
        s.set_int("life_hero", ++i);
    // The store is closed before its files are deleted, the two side files of the write-ahead log
    // included.
    s.close();
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
}
BENCHMARK(BM_StoreWriteFile);

void BM_StoreRead(benchmark::State& state) {
    Store s;
    (void)s.open(":memory:");
    // Fills 81 keys; the one read below is the 41st written, (5 - 1) * 9 + 5.
    for (int w = 1; w <= 9; ++w) {
        for (int l = 1; l <= 9; ++l)
            s.set_string("world" + std::to_string(w) + "_stars" + std::to_string(w) + "_" + std::to_string(l),
                         "000");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(s.get_string("world5_stars5_5"));
}
BENCHMARK(BM_StoreRead);

}  // namespace
}  // namespace starhop::platform

BENCHMARK_MAIN();
