#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/LiveDecorationFilter.h"

namespace varko {

class InputField;

// Shows the digits typed in a mileage or price field as a pt-BR number ("N0": 1.234.567) or
// price ("C0": R$ 1.234, the currency then given the country's label) while keeping the typed
// digits as the field's text. Attaches itself to the text input on its object, which it sets to
// accept digits only. Its scene value "processingType" ("Kilometragem" or "Valor") sets `type`,
// since "type" names the component in a scene entry.
class DecimalLiveProcessingText : public Component, public LiveDecorationFilter {
 public:
  enum class DecimalProcessingType { Kilometragem = 78, Valor = 67 };

  void Load(const SceneValues& v) override;

  DecimalProcessingType type = DecimalProcessingType::Kilometragem;

  std::string ProcessText(const std::string& text, int caretPosition) override;
  int DetermineProcessedCaret(const std::string& text, int caretPosition, const std::string& processedText) override;
  int DetermineCaret(const std::string& text, const std::string& processedText, int processedCaretPosition) override;
  bool UpdateFilter(std::string& processedText, bool lastUpdate = false) override;

  // The digits formatted with the type's format; empty when they do not fit 64 bits.
  std::string Format(int64_t value) const;
  static std::optional<int64_t> ParseDigits(const std::string& digits);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  InputField* Field() const;
  bool _typing = false;
  std::string _processed;
};

}  // namespace varko
