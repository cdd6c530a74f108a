// Reflection by name: each behaviour class registers the fields that scene files may set and the
// methods that messages, delayed calls, animation events, tween completions and UI buttons may call.
// One macro per class names every member once; the registered name is the member's own name:
//
//   STARHOP_BEHAVIOUR(Sc_coins_square, fields(fxCoins, isFloating), methods(kena_injak));
//
// Clauses, in any order and as often as needed (fields are registered, and dumped, in the order
// they are listed):
//   fields(a, b, ...)          fields, under their member names
//   methods(a, b, ...)         methods, under their member names
//   order(n)                   position within each phase (default 0; lower runs earlier)
//   field_as("name", member)   a field registered under another name
//   method_as(name, member)    a method registered under another Name
//   piece(p, a, b, ...)        methods of the member object `p` (a piece of the behaviour with
//                              its own state), under their names; each takes the behaviour first
//   piece_fields(p, a, b, ...) fields of the member object `p`, under their names, as the class's
//                              own (state several behaviours share, such as a boss's life cycle)
//   part(fn)                   what STARHOP_PART(Class, fn, ...) registers in another file
//   made_by(fn)                every new behaviour is handed to fn(Class&) before a scene sets
//                              its fields (see Registrar::made_by)
// STARHOP_BEHAVIOUR_AS(Name, Class, clauses...) registers Class again under the name Name: a variant
// with other settings, which made_by gives it.
// STARHOP_REGISTER(Class) { ... } is the long form underneath, for what a list cannot say (test
// doubles that register template instances); its block receives `r`, a Registrar<Class>.
//
// Registration happens at static initialisation; the game library is linked whole so that every
// class registers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/name.h"
#include "platform/value.h"

namespace starhop::platform {

class GameObject;

enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Vec2,
    Vec3,
    Color,
    Object,
    Template,
    Component,
    Mask,
    Clip,
    Sprite
};

const char* field_kind_name(FieldKind k);

template <class T>
struct FieldTraits;
template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct FieldTraits<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
};
template <>
struct FieldTraits<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
};
template <>
struct FieldTraits<ObjRef> {
    static constexpr FieldKind kind = FieldKind::Object;
};
template <>
struct FieldTraits<TemplateRef> {
    static constexpr FieldKind kind = FieldKind::Template;
};
template <>
struct FieldTraits<LayerMask> {
    static constexpr FieldKind kind = FieldKind::Mask;
};
template <>
struct FieldTraits<AudioClipRef> {
    static constexpr FieldKind kind = FieldKind::Clip;
};
template <>
struct FieldTraits<SpriteRef> {
    static constexpr FieldKind kind = FieldKind::Sprite;
};
template <class C>
struct FieldTraits<CompRef<C>> {
    static constexpr FieldKind kind = FieldKind::Component;
};

// Type-erased access to std::vector<E> fields.
struct ArrayOps {
    size_t (*size)(const void* vec);
    void (*resize)(void* vec, size_t n);
    void* (*at)(void* vec, size_t i);
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool is_array = false;
    ArrayOps array{};
    std::function<void*(Behaviour&)> address;  // the member (or the vector, for arrays)
    // For component references: the component type's name and a check that an object has the n-th one.
    std::string component_type;
    bool (*has_component)(const GameObject&, int) = nullptr;
};

struct MethodInfo {
    Name name;
    bool takes_arg = false;
    std::function<void(Behaviour&, const Arg&)> call;
};

// Bits of the lifecycle hooks a class overrides, so the frame loop skips the others.
enum HookBit : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookPhysicsStep = 1u << 2,
    kHookFirstFrame = 1u << 3,
    kHookCreated = 1u << 4,
    kHookContactBegin = 1u << 5,
    kHookContactContinue = 1u << 6,
    kHookContactEnd = 1u << 7,
    kHookOverlapBegin = 1u << 8,
    kHookOverlapContinue = 1u << 9,
    kHookOverlapEnd = 1u << 10,
    kHookLeftView = 1u << 11,
};

class ClassInfo {
  public:
    std::string name;
    std::function<std::unique_ptr<Behaviour>()> create;
    std::function<std::unique_ptr<Behaviour>(const Behaviour&)> clone;
    std::vector<FieldInfo> fields;
    std::unordered_map<uint32_t, MethodInfo> methods;
    uint32_t hooks = 0;
    int order = 0;  // lower runs earlier within each phase; ties keep scene order

    const MethodInfo* find_method(Name n) const {
        auto it = methods.find(n.id());
        return it == methods.end() ? nullptr : &it->second;
    }
    const FieldInfo* find_field(std::string_view n) const {
        for (const auto& f : fields) {
            if (f.name == n) return &f;
        }
        return nullptr;
    }
};

class ClassRegistry {
  public:
    static ClassRegistry& instance();
    ClassInfo& add(std::string name);
    const ClassInfo* find(std::string_view name) const;
    std::vector<const ClassInfo*> all() const;
    std::unique_ptr<Behaviour> create(std::string_view name) const;

  private:
    std::unordered_map<std::string, std::unique_ptr<ClassInfo>> classes_;
};

// Converts a message argument to a handler's parameter type. Numbers convert between int and float;
// any other mismatch gives the parameter type's default value.
template <class P>
P arg_as(const Arg& a) {
    using D = std::decay_t<P>;
    if (auto* v = std::get_if<D>(&a)) return *v;
    if constexpr (std::is_same_v<D, int>) {
        if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
        if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    } else if constexpr (std::is_same_v<D, float>) {
        if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* i = std::get_if<int>(&a)) return *i != 0;
    }
    return D{};
}

template <class T>
class Registrar {
  public:
    using Class = T;  // lets the registration macros name members through `r`

    explicit Registrar(ClassInfo& info) : info_(info) {}

    template <class F>
    void field(std::string name, F T::*member) {
        add_field<F>(std::move(name),
                     [member](Behaviour& b) -> void* { return &(static_cast<T&>(b).*member); });
    }

    // A field kept by a piece the class holds as `piece` (shared state, such as the bosses' life
    // cycle), registered under the field's own name as if it were the class's own.
    template <class Piece, class F>
    void piece_field(std::string name, Piece T::*piece, F Piece::*member) {
        add_field<F>(std::move(name), [piece, member](Behaviour& b) -> void* {
            return &((static_cast<T&>(b).*piece).*member);
        });
    }

    void method(Name name, void (T::*fn)()) {
        MethodInfo mi{name, false, [fn](Behaviour& b, const Arg&) { (static_cast<T&>(b).*fn)(); }};
        info_.methods[name.id()] = std::move(mi);
    }

    template <class P>
    void method(Name name, void (T::*fn)(P)) {
        MethodInfo mi{name, true,
                      [fn](Behaviour& b, const Arg& a) { (static_cast<T&>(b).*fn)(arg_as<P>(a)); }};
        info_.methods[name.id()] = std::move(mi);
    }

    // A method of a piece the class holds as `piece`; the handler receives the behaviour first.
    template <class Piece>
    void piece_method(Name name, Piece T::*piece, void (Piece::*fn)(T&)) {
        MethodInfo mi{name, false, [piece, fn](Behaviour& b, const Arg&) {
                          T& t = static_cast<T&>(b);
                          ((t.*piece).*fn)(t);
                      }};
        info_.methods[name.id()] = std::move(mi);
    }

    template <class Piece, class P>
    void piece_method(Name name, Piece T::*piece, void (Piece::*fn)(T&, P)) {
        MethodInfo mi{name, true, [piece, fn](Behaviour& b, const Arg& a) {
                          T& t = static_cast<T&>(b);
                          ((t.*piece).*fn)(t, arg_as<P>(a));
                      }};
        info_.methods[name.id()] = std::move(mi);
    }

    // Position within each phase (the hero controller runs its late update before the camera's).
    void order(int o) { info_.order = o; }

    // Every behaviour this registration makes is handed to `init` first, before a scene sets its
    // fields: one class registered under several names, each with other settings.
    void made_by(std::function<void(T&)> init) {
        ClassInfo* info = &info_;
        info_.create = [info, init = std::move(init)]() {
            auto b = std::make_unique<T>();
            b->set_class_info(info);
            init(*b);
            return std::unique_ptr<Behaviour>(std::move(b));
        };
    }

  private:
    template <class F>
    void add_field(std::string name, std::function<void*(Behaviour&)> address) {
        FieldInfo fi;
        fi.name = std::move(name);
        if constexpr (is_vector<F>::value) {
            using E = typename F::value_type;
            fi.kind = FieldTraits<E>::kind;
            fi.is_array = true;
            fi.array.size = [](const void* v) { return static_cast<const F*>(v)->size(); };
            fi.array.resize = [](void* v, size_t n) { static_cast<F*>(v)->resize(n); };
            fi.array.at = [](void* v, size_t i) -> void* { return &(*static_cast<F*>(v))[i]; };
            set_component_info<E>(fi);
        } else {
            fi.kind = FieldTraits<F>::kind;
            set_component_info<F>(fi);
        }
        fi.address = std::move(address);
        info_.fields.push_back(std::move(fi));
    }

    template <class X>
    struct is_vector : std::false_type {};
    template <class X, class A>
    struct is_vector<std::vector<X, A>> : std::true_type {};

    template <class X>
    struct comp_of {
        using type = void;
    };
    template <class C>
    struct comp_of<CompRef<C>> {
        using type = C;
    };

    template <class F>
    static void set_component_info(FieldInfo& fi) {
        using C = typename comp_of<F>::type;
        if constexpr (!std::is_void_v<C>) {
            fi.has_component = [](const GameObject& o, int n) { return o.get_component<C>(n) != nullptr; };
            fi.component_type = typeid(C).name();
        }
    }

    ClassInfo& info_;
};

template <class T>
uint32_t hook_bits() {
    uint32_t h = 0;
    if (!std::is_same_v<decltype(&T::on_update), void (Behaviour::*)()>) h |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::on_late_update), void (Behaviour::*)()>) h |= kHookLateUpdate;
    if (!std::is_same_v<decltype(&T::on_physics_step), void (Behaviour::*)()>) h |= kHookPhysicsStep;
    if (!std::is_same_v<decltype(&T::on_first_frame), void (Behaviour::*)()>) h |= kHookFirstFrame;
    if (!std::is_same_v<decltype(&T::on_created), void (Behaviour::*)()>) h |= kHookCreated;
    using ContactHook = void (Behaviour::*)(const Collision&);
    if (!std::is_same_v<decltype(&T::on_contact_begin), ContactHook>) h |= kHookContactBegin;
    if (!std::is_same_v<decltype(&T::on_contact_continue), ContactHook>) h |= kHookContactContinue;
    if (!std::is_same_v<decltype(&T::on_contact_end), ContactHook>) h |= kHookContactEnd;
    using OverlapHook = void (Behaviour::*)(Collider&);
    if (!std::is_same_v<decltype(&T::on_overlap_begin), OverlapHook>) h |= kHookOverlapBegin;
    if (!std::is_same_v<decltype(&T::on_overlap_continue), OverlapHook>) h |= kHookOverlapContinue;
    if (!std::is_same_v<decltype(&T::on_overlap_end), OverlapHook>) h |= kHookOverlapEnd;
    if (!std::is_same_v<decltype(&T::on_left_view), void (Behaviour::*)()>) h |= kHookLeftView;
    return h;
}

template <class T>
ClassInfo& register_class(const char* name) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    ClassInfo& info = ClassRegistry::instance().add(name);
    info.create = [&info]() {
        auto b = std::make_unique<T>();
        b->set_class_info(&info);
        return std::unique_ptr<Behaviour>(std::move(b));
    };
    info.clone = [](const Behaviour& b) {
        return std::unique_ptr<Behaviour>(std::make_unique<T>(static_cast<const T&>(b)));
    };
    info.hooks = hook_bits<T>();
    return info;
}

}  // namespace starhop::platform

#define STARHOP_REGISTER_CONCAT2(a, b) a##b
#define STARHOP_REGISTER_CONCAT(a, b) STARHOP_REGISTER_CONCAT2(a, b)

// Registers class `Class`; the block that follows receives `r`, a Registrar<Class>.
#define STARHOP_REGISTER(Class)                                                                      \
    static void STARHOP_REGISTER_CONCAT(starhop_register_body_,                                      \
                                        Class)(::starhop::platform::Registrar<Class> & r);           \
    namespace {                                                                                      \
    [[maybe_unused]] const bool STARHOP_REGISTER_CONCAT(starhop_registered_, Class) = [] {           \
        ::starhop::platform::Registrar<Class> r(::starhop::platform::register_class<Class>(#Class)); \
        STARHOP_REGISTER_CONCAT(starhop_register_body_, Class)(r);                                   \
        return true;                                                                                 \
    }();                                                                                             \
    }                                                                                                \
    static void STARHOP_REGISTER_CONCAT(starhop_register_body_,                                      \
                                        Class)([[maybe_unused]] ::starhop::platform::Registrar<Class> & r)

// --- STARHOP_BEHAVIOUR: a for-each over the clauses, and a second one over each clause's members
// (a chain of its own, so the inner loop expands while the outer one runs). Four levels of four
// rescans: up to 256 clauses, and 256 members per clause.
#define STARHOP_PP_PARENS ()
#define STARHOP_PP_EXPAND(...) \
    STARHOP_PP_EXPAND3(STARHOP_PP_EXPAND3(STARHOP_PP_EXPAND3(STARHOP_PP_EXPAND3(__VA_ARGS__))))
#define STARHOP_PP_EXPAND3(...) \
    STARHOP_PP_EXPAND2(STARHOP_PP_EXPAND2(STARHOP_PP_EXPAND2(STARHOP_PP_EXPAND2(__VA_ARGS__))))
#define STARHOP_PP_EXPAND2(...) \
    STARHOP_PP_EXPAND1(STARHOP_PP_EXPAND1(STARHOP_PP_EXPAND1(STARHOP_PP_EXPAND1(__VA_ARGS__))))
#define STARHOP_PP_EXPAND1(...) __VA_ARGS__
#define STARHOP_PP_CLAUSES(...) __VA_OPT__(STARHOP_PP_EXPAND(STARHOP_PP_CLAUSES_(__VA_ARGS__)))
#define STARHOP_PP_CLAUSES_(c, ...) \
    STARHOP_CLAUSE_##c __VA_OPT__(STARHOP_PP_CLAUSES_AGAIN STARHOP_PP_PARENS(__VA_ARGS__))
#define STARHOP_PP_CLAUSES_AGAIN() STARHOP_PP_CLAUSES_

#define STARHOP_PP_MEXPAND(...) \
    STARHOP_PP_MEXPAND3(STARHOP_PP_MEXPAND3(STARHOP_PP_MEXPAND3(STARHOP_PP_MEXPAND3(__VA_ARGS__))))
#define STARHOP_PP_MEXPAND3(...) \
    STARHOP_PP_MEXPAND2(STARHOP_PP_MEXPAND2(STARHOP_PP_MEXPAND2(STARHOP_PP_MEXPAND2(__VA_ARGS__))))
#define STARHOP_PP_MEXPAND2(...) \
    STARHOP_PP_MEXPAND1(STARHOP_PP_MEXPAND1(STARHOP_PP_MEXPAND1(STARHOP_PP_MEXPAND1(__VA_ARGS__))))
#define STARHOP_PP_MEXPAND1(...) __VA_ARGS__
#define STARHOP_PP_MEMBERS(m, d, ...) __VA_OPT__(STARHOP_PP_MEXPAND(STARHOP_PP_MEMBERS_(m, d, __VA_ARGS__)))
#define STARHOP_PP_MEMBERS_(m, d, a, ...) \
    m(d, a) __VA_OPT__(STARHOP_PP_MEMBERS_AGAIN STARHOP_PP_PARENS(m, d, __VA_ARGS__))
#define STARHOP_PP_MEMBERS_AGAIN() STARHOP_PP_MEMBERS_

// The clauses. An unknown clause word is a compile error (there is no STARHOP_CLAUSE_<word>).
// They run where `r`, a Registrar or a reference to one, is in scope.
#define STARHOP_PP_CLASS std::remove_reference_t<decltype(r)>::Class
#define STARHOP_CLAUSE_fields(...) STARHOP_PP_MEMBERS(STARHOP_PP_FIELD, ~, __VA_ARGS__)
#define STARHOP_CLAUSE_methods(...) STARHOP_PP_MEMBERS(STARHOP_PP_METHOD, ~, __VA_ARGS__)
#define STARHOP_CLAUSE_piece(piece, ...) STARHOP_PP_MEMBERS(STARHOP_PP_PIECE_METHOD, piece, __VA_ARGS__)
#define STARHOP_CLAUSE_piece_fields(piece, ...) STARHOP_PP_MEMBERS(STARHOP_PP_PIECE_FIELD, piece, __VA_ARGS__)
#define STARHOP_CLAUSE_part(fn) fn(r);
#define STARHOP_CLAUSE_order(n) r.order(n);
#define STARHOP_CLAUSE_made_by(fn) r.made_by(fn);
#define STARHOP_CLAUSE_field_as(name, member) r.field(name, &STARHOP_PP_CLASS::member);
#define STARHOP_CLAUSE_method_as(name, member) r.method(name, &STARHOP_PP_CLASS::member);
#define STARHOP_PP_FIELD(_, member) r.field(#member, &STARHOP_PP_CLASS::member);
#define STARHOP_PP_METHOD(_, member) r.method(::starhop::platform::Name{#member}, &STARHOP_PP_CLASS::member);
#define STARHOP_PP_PIECE_FIELD(piece, member) \
    r.piece_field(#member, &STARHOP_PP_CLASS::piece, &decltype(STARHOP_PP_CLASS::piece)::member);
#define STARHOP_PP_PIECE_METHOD(piece, member)                                   \
    r.piece_method(::starhop::platform::Name{#member}, &STARHOP_PP_CLASS::piece, \
                   &decltype(STARHOP_PP_CLASS::piece)::member);

// Registers class `Class` with the clauses that follow (see the top of this file); written at
// namespace scope and ended with a semicolon.
#define STARHOP_BEHAVIOUR(Class, ...)                                                             \
    [[maybe_unused]] static const bool STARHOP_REGISTER_CONCAT(starhop_registered_, Class) = [] { \
        [[maybe_unused]] ::starhop::platform::Registrar<Class> r(                                 \
            ::starhop::platform::register_class<Class>(#Class));                                  \
        STARHOP_PP_CLAUSES(__VA_ARGS__)                                                           \
        return true;                                                                              \
    }()

// Registers class `Class` once more, under the name `Name` (an identifier), with the clauses that
// follow: a lighter variant that is the same class with other settings (see Registrar::made_by).
#define STARHOP_BEHAVIOUR_AS(Name, Class, ...)                                                   \
    [[maybe_unused]] static const bool STARHOP_REGISTER_CONCAT(starhop_registered_, Name) = [] { \
        [[maybe_unused]] ::starhop::platform::Registrar<Class> r(                                \
            ::starhop::platform::register_class<Class>(#Name));                                  \
        STARHOP_PP_CLAUSES(__VA_ARGS__)                                                          \
        return true;                                                                             \
    }()

// A part of a class's registration kept in another file (a piece of a large behaviour): defines
// `void Fn(Registrar<Class>& r)` with the clauses that follow. The class's own STARHOP_BEHAVIOUR
// runs it where it lists part(Fn). Written at namespace scope and ended with a semicolon.
#define STARHOP_PART(Class, Fn, ...)                                     \
    void Fn([[maybe_unused]] ::starhop::platform::Registrar<Class>& r) { \
        STARHOP_PP_CLAUSES(__VA_ARGS__)                                  \
    }                                                                    \
    static_assert(true)
