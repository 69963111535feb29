#pragma once
// Objects, parents and families. Every object class names its type and its parent
// with ZV_OBJECT; a family test walks the parent chain.
#include <string_view>

namespace zv {

struct ObjectType {
    std::string_view name;
    const ObjectType* parent = nullptr;

    bool is_a(const ObjectType& family) const {
        for (const ObjectType* t = this; t; t = t->parent)
            if (t == &family) return true;
        return false;
    }
};

}  // namespace zv

// Inside a class body: ZV_OBJECT(o_wait, GameObject)
#define ZV_OBJECT(Name, Parent)                                         \
public:                                                                 \
    static const ::zv::ObjectType& static_type() {                      \
        static const ::zv::ObjectType t{#Name, &Parent::static_type()}; \
        return t;                                                       \
    }                                                                   \
    const ::zv::ObjectType& type() const override {                     \
        return static_type();                                           \
    }                                                                   \
                                                                        \
private:
