/*
 * Builds the terms as a PDF in memory from texts compiled into the program. MakeTermsPdf picks the
 * text of a language and works in two passes. The first wraps paragraphs with a measuring context
 * and assigns each line a page and a baseline; the second draws those lines, adding a label with
 * the page number and the total, which is known only once the layout is finished. Both passes must
 * use the same font settings, or lines would not fit the column they were broken for.
 */
#include "tools/operator-sim/TermsDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace operator_sim {

namespace {

// Holds bare pointers and owns no text, so the strings must outlive it; the string literals used
// below last as long as the program.
struct Section {
  const char* title;
  // One entry is one paragraph. Adjacent literals with no comma between them join into a single
  // string, so a comma in the tables below starts a new paragraph.
  std::vector<const char*> paragraphs;
};

struct Terms {
  const char* title;
  const char* subtitle;
  // Serves as the snprintf format, so it must take exactly two ints, the page first and the total
  // second.
  const char* pageLabel;  // "Página %d de %d"
  std::vector<Section> sections;
};

// The table is built at the first call and kept until the program ends, so the returned reference
// stays valid. When editing, keep the space at the end of a literal that continues on the next
// one, or two words run together.
const Terms& PortugueseTerms() {
  static const Terms terms{
      "Termos e Condições de Uso",
      "Versão em vigor a partir de 1 de dezembro de 2026",
      "Página %d de %d",
      {
          {"1. Objeto",
           {"Estes termos regulam o uso do aplicativo Varko, uma plataforma para comprar e vender "
            "veículos usados. "
            "Ao criar uma conta ou usar qualquer serviço do aplicativo, você declara que leu, "
            "entendeu e aceita "
            "estas condições na íntegra.",
            "Se você não concordar com alguma cláusula, não use o aplicativo. A Varko pode "
            "atualizar estes termos; "
            "a versão em vigor fica sempre disponível no próprio aplicativo."}},
          {"2. Cadastro e conta",
           {"Para anunciar ou negociar um veículo é preciso ter uma conta com nome, e-mail, senha "
            "e telefone "
            "verdadeiros. O telefone é confirmado por um código enviado por SMS.",
            "Você é responsável por manter sua senha em sigilo e por toda atividade realizada com "
            "a sua conta. "
            "Avise-nos imediatamente se suspeitar de uso indevido."}},
          {"3. Anúncios de veículos",
           {"O vendedor garante que é o proprietário do veículo ou que tem autorização para "
            "vendê-lo, e que as "
            "informações do anúncio, como quilometragem, ano, versão e avarias, são corretas e "
            "completas.",
            "Fotografias e vistorias feitas pela Varko retratam o veículo na data em que foram "
            "realizadas. "
            "Alterações posteriores devem ser comunicadas antes da venda.",
            "Anúncios com dados falsos, veículos com restrição judicial não informada ou conteúdo "
            "ofensivo podem "
            "ser removidos sem aviso prévio."}},
          {"4. Negociação e pagamento",
           {"Propostas, reservas e pagamentos feitos pelo aplicativo seguem as regras mostradas em "
            "cada etapa. O "
            "preço anunciado pode incluir serviços opcionais, como garantia estendida, sempre "
            "identificados.",
            "A venda só é concluída depois da assinatura do contrato pelas partes e da confirmação "
            "do pagamento. "
            "Até lá, o vendedor mantém a posse e a responsabilidade pelo veículo."}},
          {"5. Conversas com a equipe",
           {"O chat do aplicativo serve para tirar dúvidas sobre veículos e negociações. As "
            "mensagens podem ser "
            "guardadas para atendimento e segurança das partes.",
            "Não compartilhe senhas, dados de cartão ou documentos pelo chat. A equipe da Varko "
            "nunca pede esse "
            "tipo de informação por mensagem."}},
          {"6. Privacidade",
           {"Tratamos os seus dados pessoais conforme a Lei Geral de Proteção de Dados. Usamos os "
            "dados apenas para "
            "prestar os serviços, cumprir obrigações legais e prevenir fraudes.",
            "Você pode pedir acesso, correção ou exclusão dos seus dados a qualquer momento pelos "
            "canais de contato "
            "do aplicativo."}},
          {"7. Responsabilidades",
           {"A Varko intermedeia o contato entre compradores e vendedores e verifica as "
            "informações que estão ao seu "
            "alcance, mas não responde por vícios ocultos que não puderam ser constatados na "
            "vistoria.",
            "O aplicativo pode ficar indisponível por manutenção ou por falhas de conexão. Nesses "
            "casos, nenhuma "
            "negociação em andamento é perdida."}},
          {"8. Cancelamento",
           {"Você pode encerrar a sua conta quando quiser. Anúncios ativos são retirados e "
            "negociações em andamento "
            "seguem as condições já aceitas.",
            "Contas usadas para fraude ou em desacordo com estes termos podem ser suspensas."}},
          {"9. Foro",
           {"Estes termos são regidos pelas leis brasileiras. Fica eleito o foro do domicílio do "
            "consumidor para "
            "resolver qualquer questão decorrente do uso do aplicativo."}},
      }};
  return terms;
}

// Nothing ties this text to the Portuguese one: a clause changed there has to be changed here by
// hand. The layout takes however many sections and paragraphs it finds, so the two may differ in
// length.
const Terms& SpanishTerms() {
  static const Terms terms{
      "Términos y Condiciones de Uso",
      "Versión vigente desde el 1 de diciembre de 2026",
      "Página %d de %d",
      {
          {"1. Objeto",
           {"Estos términos regulan el uso de la aplicación Varko, una plataforma para comprar y "
            "vender vehículos "
            "usados. Al crear una cuenta o usar cualquier servicio de la aplicación, declaras que "
            "has leído, "
            "entendido y aceptado estas condiciones en su totalidad.",
            "Si no estás de acuerdo con alguna cláusula, no uses la aplicación. Varko puede "
            "actualizar estos "
            "términos; la versión vigente siempre está disponible en la propia aplicación."}},
          {"2. Registro y cuenta",
           {"Para publicar o negociar un vehículo necesitas una cuenta con nombre, correo, "
            "contraseña y teléfono "
            "verdaderos. El teléfono se confirma con un código enviado por SMS.",
            "Eres responsable de mantener tu contraseña en secreto y de toda actividad realizada "
            "con tu cuenta. "
            "Avísanos de inmediato si sospechas de un uso indebido."}},
          {"3. Anuncios de vehículos",
           {"El vendedor garantiza que es el propietario del vehículo o que está autorizado a "
            "venderlo, y que los "
            "datos del anuncio, como kilometraje, año, versión y daños, son correctos y completos.",
            "Las fotografías e inspecciones hechas por Varko muestran el vehículo en la fecha en "
            "que se realizaron. "
            "Los cambios posteriores deben comunicarse antes de la venta.",
            "Los anuncios con datos falsos, vehículos con restricciones no informadas o contenido "
            "ofensivo pueden "
            "retirarse sin aviso previo."}},
          {"4. Negociación y pago",
           {"Las ofertas, reservas y pagos hechos en la aplicación siguen las reglas mostradas en "
            "cada paso. El "
            "precio publicado puede incluir servicios opcionales, como la garantía extendida, "
            "siempre indicados.",
            "La venta solo se concluye tras la firma del contrato por las partes y la confirmación "
            "del pago. Hasta "
            "entonces, el vendedor conserva la posesión y la responsabilidad del vehículo."}},
          {"5. Conversaciones con el equipo",
           {"El chat de la aplicación sirve para resolver dudas sobre vehículos y negociaciones. "
            "Los mensajes pueden "
            "guardarse para la atención y la seguridad de las partes.",
            "No compartas contraseñas, datos de tarjetas ni documentos por el chat. El equipo de "
            "Varko nunca pide "
            "ese tipo de información por mensaje."}},
          {"6. Privacidad",
           {"Tratamos tus datos personales conforme a la Ley de Protección de Datos Personales. "
            "Usamos los datos "
            "solo para prestar los servicios, cumplir obligaciones legales y prevenir fraudes.",
            "Puedes pedir el acceso, la corrección o la eliminación de tus datos en cualquier "
            "momento por los "
            "canales de contacto de la aplicación."}},
          {"7. Responsabilidades",
           {"Varko intermedia el contacto entre compradores y vendedores y verifica la información "
            "a su alcance, "
            "pero no responde por vicios ocultos que no pudieron constatarse en la inspección.",
            "La aplicación puede quedar fuera de servicio por mantenimiento o fallas de conexión. "
            "En esos casos, "
            "ninguna negociación en curso se pierde."}},
          {"8. Cancelación",
           {"Puedes cerrar tu cuenta cuando quieras. Los anuncios activos se retiran y las "
            "negociaciones en curso "
            "siguen las condiciones ya aceptadas.",
            "Las cuentas usadas para fraude o en contra de estos términos pueden ser "
            "suspendidas."}},
          {"9. Jurisdicción",
           {"Estos términos se rigen por las leyes peruanas. Cualquier controversia derivada del "
            "uso de la "
            "aplicación se resolverá ante los tribunales del domicilio del consumidor."}},
      }};
  return terms;
}

// Cairo measures y downward from the top edge, so a larger y is lower on the page.
constexpr double PAGE_WIDTH = 595, PAGE_HEIGHT = 842;  // A4 in points
constexpr double MARGIN = 56;
// The second number is the step from one baseline to the next, not a glyph height; it has to
// exceed the font size to keep lines apart.
constexpr double BODY_SIZE = 13, BODY_LINE = 20;
constexpr double HEADING_SIZE = 15, HEADING_LINE = 28;
constexpr double TITLE_SIZE = 22;

// One line of the laid-out document.
struct Line {
  std::string text;
  double size = BODY_SIZE;
  bool bold = false;
  // Measured from the top of the line's own page, so it starts over on each page.
  double y = 0;  // baseline
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The font stays set in the context until the next call, and both Width and cairo_show_text use
// it, so this has to come before either. If Roboto is not installed, the font lookup picks another
// face and the line breaks may fall elsewhere.
void SetFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "Roboto", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Takes the advance, which is how far the pen moves, rather than the inked width, so that spaces
// at the ends count too. The result holds for the font set last in this context.
double Width(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// The words of a paragraph broken into lines no wider than the text column.
std::vector<std::string> Wrap(cairo_t* cr, const std::string& paragraph, double width) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < paragraph.size()) {
    // Splitting at the plain space byte cannot cut a UTF-8 letter in two, because the bytes of a
    // multi-byte character are all above 127.
    size_t end = paragraph.find(' ', start);
    if (end == std::string::npos) end = paragraph.size();
    std::string word = paragraph.substr(start, end - start);
    // After the last word this lies past the end of the text, which ends the loop.
    start = end + 1;
    // Two spaces in a row give an empty word; skipping it reduces them to one.
    if (word.empty()) continue;
    std::string candidate = line.empty() ? word : line + " " + word;
    // The check for an empty line lets a word wider than the column stand on a line of its own;
    // without it an empty line would be stored before that word.
    if (!line.empty() && Width(cr, candidate) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
  }
  // The loop stores a line only when the next word does not fit, so the last one is still pending
  // here. A paragraph without words gives no lines.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// Does not check the language: a path is built even for one that MakeTermsPdf has no text for.
std::string TermsPath(const std::string& language) {
  return "/terms/terms_" + language + ".pdf";
}

std::optional<std::string> MakeTermsPdf(const std::string& language) {
  const Terms* terms = language == "pt_br"   ? &PortugueseTerms()
                       : language == "es_pe" ? &SpanishTerms()
                                             : nullptr;
  if (!terms) return std::nullopt;

  // Lays the text out page by page first, so that every page can say how many there are.
  Surface measure(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy);
  // One pixel is enough, since this context measures text and nothing is drawn on it.
  Context m(cairo_create(measure.get()), cairo_destroy);
  // The column is 595 - 112 = 483 points wide and the lowest baseline allowed is 842 - 56 - 24 =
  // 762, well above the page label at 814.
  const double column = PAGE_WIDTH - 2 * MARGIN, bottom = PAGE_HEIGHT - MARGIN - 24;
  // Starts with one page, so that pages.back() is valid for the first line.
  std::vector<std::vector<Line>> pages(1);
  // A baseline lies under its letters, so the title's size is added to keep its top near the
  // margin: 56 + 22 = 78.
  double y = MARGIN + TITLE_SIZE;
  // Places a line at y, then moves y on for the next one. The page break is decided when a line
  // arrives, not after one is placed, so text that ends right at the bottom leaves no empty page
  // behind it.
  auto add = [&](const std::string& text, double size, bool bold, double advance) {
    if (y > bottom) {
      pages.emplace_back();
      y = MARGIN + size;
    }
    pages.back().push_back({text, size, bold, y});
    y += advance;
  };
  add(terms->title, TITLE_SIZE, true, 24);
  // The title's baseline is 78, this one is 102, and the first section begins from 138.
  add(terms->subtitle, 11, false, 36);
  for (const Section& section : terms->sections) {
    // Room is kept for the heading and two body lines, 28 + 40 = 68 points. At y = 700 the sum is
    // 768, above 762, so y is pushed past the bottom and the next call to add opens a new page.
    if (y + HEADING_LINE + 2 * BODY_LINE > bottom) y = bottom + 1;  // a heading does not end a page
    add(section.title, HEADING_SIZE, true, HEADING_LINE);
    for (const char* paragraph : section.paragraphs) {
      // Wrap measures with whatever font is set, so it has to be the size and weight that the
      // lines are stored with and later drawn in.
      SetFont(m.get(), BODY_SIZE, false);
      for (const std::string& line : Wrap(m.get(), paragraph, column))
        add(line, BODY_SIZE, false, BODY_LINE);
      // Half a line separates paragraphs. If this passes the bottom, the next line starts a new
      // page at the top margin and the gap is dropped.
      y += BODY_LINE / 2;
    }
    // Comes on top of the gap after the last paragraph, so sections are 10 + 10 = 20 points
    // further apart than plain lines.
    y += BODY_LINE / 2;
  }

  // Declared outside the block below because the PDF surface writes into it until it is finished.
  std::string out;
  // Cairo hands over the PDF in pieces, with the address of `out` as the closure. The lambda
  // captures nothing, which is what lets it be passed as a plain C callback.
  auto write = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  {
    Surface pdf(cairo_pdf_surface_create_for_stream(write, &out, PAGE_WIDTH, PAGE_HEIGHT),
                cairo_surface_destroy);
    Context cr(cairo_create(pdf.get()), cairo_destroy);
    const int count = static_cast<int>(pages.size());
    for (int i = 0; i < count; ++i) {
      // A new PDF page has no background of its own, so it is painted white before any text;
      // painting later would cover the lines.
      cairo_set_source_rgb(cr.get(), 1, 1, 1);
      cairo_paint(cr.get());
      for (const Line& line : pages[static_cast<size_t>(i)]) {
        // Titles and headings, the bold lines, are drawn darker than the body text.
        cairo_set_source_rgb(cr.get(), line.bold ? 0.07 : 0.2, line.bold ? 0.09 : 0.22,
                             line.bold ? 0.15 : 0.26);
        SetFont(cr.get(), line.size, line.bold);
        cairo_move_to(cr.get(), MARGIN, line.y);
        cairo_show_text(cr.get(), line.text.c_str());
      }
      char label[64];
      // Pages are counted from 1 for the reader, so the first of three gives "Página 1 de 3".
      std::snprintf(label, sizeof label, terms->pageLabel, i + 1, count);
      cairo_set_source_rgb(cr.get(), 0.36, 0.39, 0.45);
      SetFont(cr.get(), 10, false);
      // Aligns the label's right end with the right margin: one 60 points wide starts at 595 - 56
      // - 60 = 479. The size 10 font must already be set for Width to be right.
      cairo_move_to(cr.get(), PAGE_WIDTH - MARGIN - Width(cr.get(), label),
                    PAGE_HEIGHT - MARGIN / 2);
      cairo_show_text(cr.get(), label);
      // Emits the page and leaves an empty one for the next round.
      cairo_show_page(cr.get());
    }
    // Finishing writes the rest of the PDF into `out`, so it must precede both the status check
    // and the return. An error during drawing or writing shows up in the status and gives no
    // document at all.
    cairo_surface_finish(pdf.get());
    if (cairo_surface_status(pdf.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  }
  return out;
}

}  // namespace operator_sim
