// Tiled maps and tile sets: an input with a "tilecount" and no "layers" is a tile set, used by a
// fixed map; any other input is a map of its own.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace starhop::fuzz;
    auto& e = engine();
    if (contains(data, size, "\"tilecount\"") && !contains(data, size, "\"layers\"")) {
        write_file(content_file("tilesets/fuzz_tiles.tsj"), data, size);
        static const std::string map = [] {
            std::string p = content_file("levels/fuzz_uses_tiles.tmj");
            std::string text = R"({"type": "map", "version": "1.10", "orientation": "orthogonal",
              "width": 4, "height": 3, "tilewidth": 32, "tileheight": 32,
              "tilesets": [{"firstgid": 1, "source": "../tilesets/fuzz_tiles.tsj"}],
              "layers": [{"type": "tilelayer", "name": "ground", "width": 4, "height": 3,
                          "data": [0, 0, 0, 0, 0, 2, 3, 0, 1, 1, 1, 1]},
                         {"type": "objectgroup", "name": "things",
                          "objects": [{"id": 1, "gid": 2, "x": 32, "y": 64, "width": 32, "height": 32},
                                      {"id": 2, "gid": 1, "x": 64, "y": 64}]}]})";
            write_file(p, reinterpret_cast<const uint8_t*>(text.data()), text.size());
            return p;
        }();
        load_and_play(e, map);
    } else {
        std::string p = content_file("levels/fuzz_map.tmj");
        write_file(p, data, size);
        load_and_play(e, p);
    }
    return 0;
}
