// Holds a T that is never destroyed, for the tables that static destructors still reach.
#pragma once

template <class T>
class Immortal {
public:
    T& operator*() const { return *fObject; }
    T* operator->() const { return fObject; }

private:
    T* fObject = new T;
};
