#pragma once
// The saved counters and switches looked up by tag: an int lookup searches the int entries only and a bool
// lookup the bool entries only; the first entry with the tag wins. A miss returns false and null, so callers
// test the result.
#include "framework/values/IObservableValue.h"

namespace Framework::Utility {

template <class T> class ICurrencySystem {
public:
    virtual ~ICurrencySystem() = default;

    virtual bool GetCurrency(T currencyTag, IObservableValue<int>*& currency) = 0;
    virtual bool GetCurrency(T currencyTag, IObservableValue<bool>*& currency) = 0;
};

} // namespace Framework::Utility
