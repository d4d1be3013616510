// Orbela in a page: the menus, the command bar, the three views, the boxes and
// the rotation, over the program compiled to WebAssembly (orbela.wasm). The
// rules of every command live there; this file shows what they leave behind.
'use strict';

(() => {
  // ---- Texts -------------------------------------------------------------

  let texts = {};  // the user's language: Portuguese source -> translation
  const tr = (source) => (Object.prototype.hasOwnProperty.call(texts, source) ? texts[source] : source);
  // "&Funções" -> caption "Funções", access key "f".
  const accessKey = (caption) => {
    const at = caption.indexOf('&');
    return at >= 0 && at + 1 < caption.length ? caption[at + 1].toLowerCase() : '';
  };
  const withoutAmpersand = (caption) => caption.replace('&', '');

  // The languages the program is translated to; any other shows its own texts.
  function chooseLanguage(languages) {
    for (const tag of languages) {
      const t = tag.toLowerCase();
      if (t === 'pt-br') return 'pt_BR';
      if (t.startsWith('pt')) return '';
      if (t.startsWith('en')) return 'en';
    }
    return '';
  }

  // ---- Parameters of the address -------------------------------------------

  const kMaxSpeed = 1000;  // the desktop's rotation timer ticks at most once a millisecond
  const options = {angle: 0, speed: 0, highContrast: false};
  const problems = [];

  function readWhole(text) {
    return /^[+-]?[0-9]{1,4}$/.test(text) ? Number(text) : NaN;
  }

  function readParameters(search) {
    const params = new URLSearchParams(search);
    for (const [name, value] of params) {
      if (name === 'angle') {
        const v = readWhole(value);
        if (Number.isInteger(v) && v >= -360 && v <= 360) options.angle = v;
        else problems.push(`angle=${value} (um número inteiro de -360 a 360)`);
      } else if (name === 'speed') {
        const v = readWhole(value);
        if (Number.isInteger(v) && v >= 1 && v <= kMaxSpeed) options.speed = v;
        else problems.push(`speed=${value} (um número inteiro de graus por segundo, de 1 a 1000)`);
      } else if (name === 'high-contrast') {
        if (value === '') options.highContrast = true;
        else problems.push(`high-contrast=${value} (sem valor)`);
      } else {
        problems.push(name);
      }
    }
  }

  // ---- The program -----------------------------------------------------------

  let wasm = null;
  const kSin = 1, kCos = 2, kTan = 4, kCot = 8, kQuadrant = 16, kRotating = 32;
  const kCaptionText = 0, kValuesText = 1, kPromptText = 2, kTitleText = 3, kMessageText = 4, kAngleText = 5;
  const kLessonText = 6, kQuestionTitleText = 7, kAnswerPromptText = 8, kDeclinedText = 9;

  // The calls that change the program, with their arguments' kinds ('n' a
  // number, 's' the address of a string, 'b' the address of bytes whose
  // count follows): made here and, in the same order and with the same
  // arguments, by the instance that draws in the canvases' worker. The
  // others only ask (the angle, flags, texts, sizes, pixels, a figure to
  // download) or belong to one instance alone (its drawing, its frames); an
  // export in neither list keeps the views' drawing on the page.
  const kMirrored = {
    set_palette: 'n', set_font: 'bn', set_glyphs: 'bn', set_translation: 'ss', set_decimal_point: 's',
    set_speed: 'n', set_screen_height: 'n', start: 'n', resize: 'nnnn', redraw: '', step: 'n',
    set_angle: 'n', toggle_function: 'n', toggle_quadrant: '', toggle_rotation: '', restart_rotation: '',
    rotation_frame: 'n', key: 'n', answer: 's', click_circle: 'nn', click_graph: 'nn', lesson_step: 'n',
    lesson_end: '', minimise_view: 'n',
  };
  const kNotMirrored = [
    'angle', 'flags', 'text', 'reduced_angle', 'lesson_answer', 'view_width', 'view_height', 'view_frame',
    'view_palette', 'view_rgba', 'figure', 'figure_size', 'figure_release', 'set_drawing',
  ];
  // The calls made since the start, until a worker takes them; then those
  // since the last frame sent to it; null when no worker draws.
  let calls = [];
  let unlisted = [];  // exports in neither list

  function mirrored(module) {
    unlisted = Object.keys(module).filter((k) => k.startsWith('_orbela_'))
      .map((k) => k.slice('_orbela_'.length)).filter((k) => !(k in kMirrored) && !kNotMirrored.includes(k));
    if (unlisted.length) console.error('orbela.wasm: exports neither mirrored nor not:', unlisted.join(', '));
    // The module's own functions stay as they are (its glue replaces them
    // on their first call); the page calls them through this object.
    const program = Object.create(module);
    for (const [name, kinds] of Object.entries(kMirrored)) {
      const exported = `_orbela_${name}`;
      program[exported] = (...args) => {
        if (calls) {
          calls.push([name, [...kinds].map((k, i) => (k === 's' ? module.UTF8ToString(args[i])
            : k === 'b' ? module.HEAPU8.slice(args[i], args[i] + args[i + 1]) : args[i]))]);
        }
        return module[exported](...args);
      };
    }
    return program;
  }

  const text = (kind) => wasm.UTF8ToString(wasm._orbela_text(kind));
  const flags = () => wasm._orbela_flags();
  function withString(s, call) {
    const size = wasm.lengthBytesUTF8(s) + 1;
    const at = wasm._malloc(size);
    try {
      wasm.stringToUTF8(s, at, size);
      return call(at);
    } finally {
      wasm._free(at);
    }
  }

  // What the page shows now, for whoever waits for a state (the tests, the
  // benchmarks): a plain object rather than attributes of the page, so that
  // writing it on every frame of the rotation restyles nothing. The marks of
  // the start (ready, offline, firstFrame) are written once, on the body.
  const pageStatus = {};
  window.orbelaStatus = pageStatus;
  const setStatus = (name, value) => { pageStatus[name] = value; };

  // ---- Menus -----------------------------------------------------------------

  // Level, control name, caption, kind: the desktop's menu tree, in order. An
  // entry followed by deeper ones is a menu of them.
  const kMenus = [
    [0, 'file', '&O Orbela ', 'item'],
    [1, 'max', 'Maximalizar', 'item'],
    [1, 'min', 'Minimalizar', 'item'],
    [1, 'zz5', '-', 'separator'],
    [1, 'close', 'Fechar', 'item'],
    [0, 'fun', '&Funções', 'item'],
    [1, 'ch_sen', '&Seno', 'check'],
    [1, 'ch_cos', '&Coseno', 'check'],
    [1, 'ch_tan', '&Tangente', 'check'],
    [1, 'ch_cotan', 'C&otangente', 'check'],
    [1, 'not', '-', 'separator'],
    [1, 'ch_qua', '1° Quadrante', 'check'],
    [0, 'vis', '&Vísivel', 'item'],
    [1, 'comma', 'Comando', 'item'],
    [1, 'zz6', '-', 'separator'],
    [1, 'sh_cir', 'Círculo', 'item'],
    [1, 'sh_gra', 'Gráficos', 'item'],
    [1, 'sh_val', 'Valores', 'item'],
    [0, 'commb', '&Comando', 'item'],
    [1, 'mais1', 'Mais um', 'item'],
    [1, 'mais10', 'Mais dez', 'item'],
    [1, 'mais90', 'Mais noventa', 'item'],
    [1, 'zzz1', '-', 'separator'],
    [1, 'min1', 'Menos um', 'item'],
    [1, 'min10', 'Menus dez', 'item'],
    [1, 'min90', 'Menos noventa', 'item'],
    [1, 'zzz2', '-', 'separator'],
    [1, 'pa0', 'Para 0°', 'item'],
    [1, 'pa180', 'Para 180°', 'item'],
    [1, 'zzz5', '-', 'separator'],
    [1, 'ango', 'Mudar ângulo', 'item'],
    [1, 'non', '-', 'separator'],
    [1, 'demo', 'Demostrção', 'item'],
    [1, 'tutor', 'Tutorial', 'hidden'],
    [0, 'ZZZ3', 'A&juda', 'item'],
    [1, 'ajuda', 'Ajuda do Orbela', 'item'],
    [1, 'about', 'Acerca do Orbela', 'item'],
    [1, 'zzz4', '-', 'separator'],
    [1, 'autor', 'Autores', 'item'],
    [2, 'autor1', 'Equipa', 'item'],
    [2, 'autor2', 'Colaboradores', 'item'],
    [0, 'angolo', '&Ângulo = 0', 'item'],
  ];
  const kCheckFlags = {ch_sen: kSin, ch_cos: kCos, ch_tan: kTan, ch_cotan: kCot, ch_qua: kQuadrant};
  const menuItems = new Map();  // control name -> element

  // A caption with its access key underlined, built from text nodes only.
  function captionNodes(el, caption) {
    el.textContent = '';
    const at = caption.indexOf('&');
    if (at < 0 || at + 1 >= caption.length) {
      el.append(caption);
      return;
    }
    const key = document.createElement('span');
    key.className = 'key';
    key.textContent = caption[at + 1];
    el.append(caption.slice(0, at), key, caption.slice(at + 2));
  }

  function buildMenus() {
    const bar = document.getElementById('menubar');
    const parents = [bar, null, null];
    for (let i = 0; i < kMenus.length; i++) {
      const [level, name, caption, kind] = kMenus[i];
      const isMenu = i + 1 < kMenus.length && kMenus[i + 1][0] > level;
      const holder = document.createElement(level === 0 ? 'div' : 'li');
      holder.setAttribute('role', 'none');
      if (level === 0) holder.className = 'menu-top';
      if (kind === 'separator') {
        holder.setAttribute('role', 'separator');
        parents[level].append(holder);
        continue;
      }
      const item = document.createElement('span');
      item.id = `menu-${name}`;
      item.dataset.name = name;
      item.tabIndex = -1;
      item.setAttribute('role', kind === 'check' ? 'menuitemcheckbox' : 'menuitem');
      if (kind === 'check') item.setAttribute('aria-checked', 'false');
      const shown = tr(caption);
      captionNodes(item, shown);
      item.dataset.key = accessKey(shown);
      if (kind === 'hidden') {
        holder.hidden = true;
        item.setAttribute('aria-disabled', 'true');
      }
      holder.append(item);
      if (isMenu) {
        item.setAttribute('aria-haspopup', 'menu');
        item.setAttribute('aria-expanded', 'false');
        const menu = document.createElement('ul');
        menu.setAttribute('role', 'menu');
        menu.setAttribute('aria-label', withoutAmpersand(shown).trim());
        menu.hidden = true;
        holder.append(menu);
        parents[level + 1] = menu;
      }
      parents[level].append(holder);
      menuItems.set(name, item);
    }
    const tops = topItems();
    tops.forEach((t, i) => { t.tabIndex = i === 0 ? 0 : -1; });
    bar.addEventListener('keydown', menuKey);
    bar.addEventListener('click', (e) => {
      const item = e.target.closest('[data-name]');
      if (item) activate(item, true);
    });
    document.addEventListener('pointerdown', (e) => {
      if (!e.target.closest('#menubar')) closeMenus();
    });
  }

  const topItems = () => [...document.querySelectorAll('#menubar > .menu-top > [data-name]')];
  const submenuOf = (item) => item.parentElement.querySelector(':scope > [role="menu"]');
  const itemsOf = (menu) => [...menu.querySelectorAll(':scope > li:not([hidden]) > [data-name]')];
  const parentMenuOf = (item) => item.parentElement.parentElement;

  function openMenu(item, focusFirst) {
    const menu = submenuOf(item);
    if (!menu) return;
    // One open menu per level.
    for (const sibling of parentMenuOf(item).querySelectorAll(':scope > * > [aria-expanded="true"]')) {
      if (sibling !== item) closeMenu(sibling);
    }
    menu.hidden = false;
    item.setAttribute('aria-expanded', 'true');
    if (focusFirst) itemsOf(menu)[0]?.focus();
  }

  function closeMenu(item) {
    const menu = submenuOf(item);
    if (!menu) return;
    for (const inner of menu.querySelectorAll('[aria-expanded="true"]')) closeMenu(inner);
    menu.hidden = true;
    item.setAttribute('aria-expanded', 'false');
  }

  function closeMenus() {
    for (const t of topItems()) closeMenu(t);
  }

  function focusTop(item) {
    for (const t of topItems()) t.tabIndex = t === item ? 0 : -1;
    item.focus();
  }

  function activate(item, byPointer) {
    if (item.getAttribute('aria-disabled') === 'true') return;
    if (submenuOf(item)) {
      if (item.getAttribute('aria-expanded') === 'true' && byPointer) closeMenu(item);
      else openMenu(item, !byPointer);
      return;
    }
    closeMenus();
    const back = document.querySelector('.view:focus-within') || lastView;
    const name = item.dataset.name;
    runCommand(name);
    // Back to the view the user worked in, unless a box took the focus or
    // the command showed another view.
    if (!document.querySelector('dialog[open]') && back && !ended && !(name in kShowCommands)) back.focus();
  }

  function menuKey(e) {
    const item = e.target.closest('[data-name]');
    if (!item) return;
    const tops = topItems();
    const top = tops.includes(item);
    const level = top ? 0 : (parentMenuOf(item).parentElement.closest('[role="menu"]') ? 2 : 1);
    const siblings = top ? tops : itemsOf(parentMenuOf(item));
    const at = siblings.indexOf(item);
    const topOf = (el) => tops.find((t) => t.parentElement.contains(el));
    let handled = true;
    switch (e.key) {
      case 'ArrowRight':
        if (!top && submenuOf(item)) openMenu(item, true);
        else {
          const t = topOf(item), next = tops[(tops.indexOf(t) + 1) % tops.length];
          const wasOpen = !top || t.getAttribute('aria-expanded') === 'true';
          closeMenus();
          focusTop(next);
          if (wasOpen && submenuOf(next)) openMenu(next, true);
        }
        break;
      case 'ArrowLeft':
        if (level === 2) {
          const owner = parentMenuOf(item).parentElement.querySelector(':scope > [data-name]');
          closeMenu(owner);
          owner.focus();
        } else {
          const t = topOf(item), prev = tops[(tops.indexOf(t) + tops.length - 1) % tops.length];
          const wasOpen = !top || t.getAttribute('aria-expanded') === 'true';
          closeMenus();
          focusTop(prev);
          if (wasOpen && submenuOf(prev)) openMenu(prev, true);
        }
        break;
      case 'ArrowDown':
        if (top) openMenu(item, true);
        else siblings[(at + 1) % siblings.length].focus();
        break;
      case 'ArrowUp':
        if (top) {
          openMenu(item, false);
          const list = itemsOf(submenuOf(item) || item);
          list[list.length - 1]?.focus();
        } else siblings[(at + siblings.length - 1) % siblings.length].focus();
        break;
      case 'Home':
        siblings[0].focus();
        break;
      case 'End':
        siblings[siblings.length - 1].focus();
        break;
      case 'Enter':
      case ' ':
        activate(item, false);
        break;
      case 'Escape':
        if (top) {
          closeMenus();
          (lastView || document.getElementById('circle')).focus();
        } else {
          const owner = parentMenuOf(item).parentElement.querySelector(':scope > [data-name]');
          closeMenu(owner);
          owner.focus();
        }
        break;
      case 'Tab':
        closeMenus();
        handled = false;
        break;
      default: {
        // The access key of an item of the open menu.
        const k = e.key.length === 1 ? e.key.toLowerCase() : '';
        const hit = k && !e.altKey && siblings.find((s) => s.dataset.key === k);
        if (hit) {
          hit.focus();
          activate(hit, false);
        } else handled = false;
      }
    }
    if (handled) {
      e.preventDefault();
      e.stopPropagation();
    }
  }

  // Alt and the access key of a menu of the bar opens it, from anywhere.
  function globalKey(e) {
    if (ended || document.querySelector('dialog[open]')) return;
    if (e.altKey && !e.ctrlKey && e.key.length === 1) {
      const k = e.key.toLowerCase();
      const hit = topItems().find((t) => t.dataset.key === k);
      if (hit) {
        e.preventDefault();
        closeMenus();
        focusTop(hit);
        activate(hit, false);
        return;
      }
    }
    if (e.key === 'F1' && !e.target.closest('#menubar') && !lesson) {
      e.preventDefault();
      showHelp();
    }
  }

  function showChecks() {
    const f = flags();
    for (const [name, bit] of Object.entries(kCheckFlags)) {
      const item = menuItems.get(name);
      const checked = (f & bit) ? 'true' : 'false';
      if (item.getAttribute('aria-checked') !== checked) item.setAttribute('aria-checked', checked);
    }
  }

  // ---- Command bar -------------------------------------------------------------

  // The buttons in the order of their numbers: command, hint.
  const kButtons = [
    ['mais10', ' Mais 10°'], ['mais1', ' Mais 1°'], ['min1', ' Menos 1°'], ['min10', ' Menos 10°'],
    ['mais90', ' Mais 90°'], ['min90', ' Menos 90°'], ['pa180', ' Para 180°'], ['pa0', ' Para 0°'],
    ['about', ' Informacao'], ['ajuda', ' Ajuda'], ['close', ' Fechar'],
  ];
  // Left edges on the desktop's bar (twips): the buttons are shown in this order.
  const kButtonLefts = [945, 15, 450, 1380, 1890, 2310, 2820, 3240, 3750, 4170, 4590];
  const kBarHint = '             ';
  const kViewHint = ' Mudar de angulo';
  const kValuesHint = '         ';

  function setHint(hint) {
    document.getElementById('hint').textContent = tr(hint);
  }

  function buildCommandBar() {
    const holder = document.getElementById('buttons');
    const order = kButtons.map((_, i) => i).sort((a, b) => kButtonLefts[a] - kButtonLefts[b]);
    for (const i of order) {
      const [command, hint] = kButtons[i];
      const b = document.createElement('button');
      b.type = 'button';
      b.id = `Command3D${i + 1}`;
      b.setAttribute('aria-label', tr(hint).trim());
      const img = document.createElement('img');
      img.dataset.src = `res/Command3D${i + 1}.svg`;
      img.alt = '';
      b.append(img);
      b.addEventListener('pointermove', (e) => { e.stopPropagation(); setHint(hint); });
      b.addEventListener('focus', () => setHint(hint));
      b.addEventListener('click', () => runCommand(command));
      holder.append(b);
    }
    // Each picture is a document of its own to the browser, some milliseconds
    // of the page's thread: they are fetched once the views are drawn.
    afterFrame.push(() => {
      for (const img of holder.querySelectorAll('img[data-src]')) img.src = img.dataset.src;
    });
    const bar = document.getElementById('commandbar');
    bar.setAttribute('aria-label', tr('Barra de comandos'));
    bar.addEventListener('pointermove', () => setHint(kBarHint));
    setHint(kBarHint);
  }

  // ---- Commands ----------------------------------------------------------------

  const kSteps = {mais1: 1, mais10: 10, mais90: 90, min1: -1, min10: -10, min90: -90};
  const kFunctionNumbers = {ch_sen: 1, ch_cos: 2, ch_tan: 3, ch_cotan: 4};

  function runCommand(name) {
    if (name in kSteps) wasm._orbela_step(kSteps[name]);
    else if (name === 'pa0') wasm._orbela_set_angle(0);
    else if (name === 'pa180') wasm._orbela_set_angle(180);
    else if (name in kFunctionNumbers) wasm._orbela_toggle_function(kFunctionNumbers[name]);
    else if (name === 'ch_qua') wasm._orbela_toggle_quadrant();
    else if (name === 'ango' || name === 'angolo') { askNewAngle(); return; }
    else if (name === 'demo') { wasm._orbela_toggle_rotation(); followRotation(); }
    else if (name === 'close') { showConfirmation(); return; }
    else if (name === 'max') { document.documentElement.requestFullscreen?.().catch(() => {}); return; }
    else if (name === 'min') { if (document.fullscreenElement) document.exitFullscreen(); return; }
    else if (name === 'comma') { toggleCommandBar(); arrangeViews(); }
    else if (name in kShowCommands) { showView(kShowCommands[name]); return; }
    else if (name === 'tutor') { startLesson(); return; }
    else if (name === 'ajuda') { showHelp(); return; }
    else if (name === 'about') { showAbout(); return; }
    else if (name === 'autor1' || name === 'autor2') { messageBox(authorMessage(name === 'autor1' ? 1 : 2)); return; }
    else return;
    changed();
  }

  function toggleCommandBar() {
    const bar = document.getElementById('commandbar');
    bar.hidden = !bar.hidden;
    layoutDirty = true;
    layout();
  }

  // ---- Boxes -------------------------------------------------------------------

  const crToLines = (s) => s.replace(/\r/g, '\n');
  let lastFocus = null;

  function openBox(box, focus) {
    lastFocus = document.activeElement;
    closeMenus();
    box.showModal();
    focus?.focus();
  }

  function closeBox(box) {
    box.close();
    if (!ended && lastFocus && lastFocus.isConnected && !document.querySelector('dialog[open]')) lastFocus.focus();
  }

  // `cancelled`, when given, runs instead of `then` on Escape.
  function messageBox(message, then, cancelled) {
    const box = document.getElementById('message-box');
    document.getElementById('message-text').textContent = crToLines(message);
    box.onclose = () => { box.onclose = null; then?.(); };
    box.oncancel = cancelled ? (e) => { e.preventDefault(); box.onclose = null; cancelled(); } : null;
    openBox(box, document.getElementById('message-ok'));
  }

  // The prompt's words in the user's language, line by line.
  function translatedPrompt(prompt) {
    return prompt.split('\r').map((line) => tr(line)).join('\n');
  }

  // What the input box's answer goes to, and what Escape does instead of an
  // empty answer (nothing: Escape is a cancel).
  let inputAnswered = () => {};
  let inputEscaped = null;

  function inputBox(title, prompt, value, answered, escaped = null) {
    const box = document.getElementById('input-box');
    document.getElementById('input-title').textContent = title;
    document.getElementById('input-prompt').textContent = prompt;
    const input = document.getElementById('input-text');
    input.value = value;
    inputAnswered = answered;
    inputEscaped = escaped;
    openBox(box, input);
    input.select();
  }

  function askNewAngle() {
    inputBox(tr(text(kTitleText)), translatedPrompt(text(kPromptText)), text(kAngleText), answerNewAngle);
  }

  // The question box: Yes (true), No (false) or Escape (null).
  let questionAnswered = () => {};
  function questionBox(question, title, answered) {
    document.getElementById('question-title').textContent = title;
    document.getElementById('question-text').textContent = crToLines(question);
    document.getElementById('question-yes').textContent = tr('Sim');
    document.getElementById('question-no').textContent = tr('Não');
    const box = document.getElementById('question-box');
    questionAnswered = (answer) => { closeBox(box); answered(answer); };
    openBox(box, document.getElementById('question-yes'));
  }

  function answerNewAngle(typed) {
    const refused = withString(typed, (at) => wasm._orbela_answer(at));
    changed();
    if (refused) messageBox(tr(text(kMessageText)));
  }

  function authorMessage(n) {
    const names = ['Equipa Orbela', 'Colaboradores do Orbela'];
    return [tr(names[n - 1]), tr('Apartado 0000'), '0000-000 Lisboa', 'Tel. 000 000 000'].join('\r');
  }

  function showAbout() {
    document.getElementById('about-version').textContent = tr('Versão 2.00');
    document.getElementById('about-free').textContent = tr('Programa educativo gratuito');
    document.getElementById('about-purpose').textContent = tr('Este programa foi construído para fins educativos.');
    document.getElementById('about-author1').textContent = tr('Equipa Orbela');
    document.getElementById('about-author2').textContent = tr('Colaboradores do Orbela');
    openBox(document.getElementById('about-box'), document.getElementById('about-ok'));
  }

  function showConfirmation() {
    document.getElementById('confirm-title').textContent = tr('Sair do Orbela ');
    document.getElementById('confirm-text').textContent = tr('Tem a certeza que quer sair');
    document.getElementById('confirm-yes').textContent = tr('Confirmar');
    document.getElementById('confirm-no').textContent = tr('Cancelar');
    openBox(document.getElementById('confirm-box'), document.getElementById('confirm-no'));
  }

  let ended = false;
  function endProgram() {
    ended = true;
    stopRotation();
    presenter?.terminate();
    presenter = null;
    calls = null;
    clearTimeout(announceTimer);
    for (const d of document.querySelectorAll('dialog[open]')) d.close();
    document.getElementById('app').remove();
    document.getElementById('ended-text').textContent = tr('O Orbela terminou.');
    const again = document.getElementById('restart');
    again.textContent = tr('Começar de novo');
    document.getElementById('ended').hidden = false;
    again.focus();
  }

  let helpDocument = 'res/talmor.html';
  function showHelp() {
    document.getElementById('help-title').textContent = tr('Ajuda do Orbela');
    // Made the first time it is shown: a frame costs the page's start.
    let frame = document.getElementById('help-frame');
    if (!frame) {
      frame = document.createElement('iframe');
      frame.id = 'help-frame';
      document.getElementById('help-box').append(frame);
    }
    frame.title = tr('Ajuda do Orbela');
    if (frame.getAttribute('src') !== helpDocument) frame.src = helpDocument;
    openBox(document.getElementById('help-box'), document.getElementById('help-close'));
  }

  function wireBoxes() {
    const input = document.getElementById('input-box');
    document.getElementById('input-cancel').textContent = tr('Cancelar');
    input.querySelector('form').addEventListener('submit', (e) => {
      e.preventDefault();
      const typed = document.getElementById('input-text').value;
      closeBox(input);
      inputAnswered(typed);
    });
    // An empty answer is the desktop's cancel.
    const cancel = () => { closeBox(input); inputAnswered(''); };
    document.getElementById('input-cancel').addEventListener('click', cancel);
    input.addEventListener('cancel', (e) => {
      e.preventDefault();
      if (inputEscaped) { closeBox(input); inputEscaped(); } else cancel();
    });

    document.getElementById('question-yes').addEventListener('click', () => questionAnswered(true));
    document.getElementById('question-no').addEventListener('click', () => questionAnswered(false));
    document.getElementById('question-box').addEventListener('cancel', (e) => {
      e.preventDefault();
      questionAnswered(null);
    });

    const msg = document.getElementById('message-box');
    document.getElementById('message-ok').addEventListener('click', () => closeBox(msg));

    const confirm = document.getElementById('confirm-box');
    document.getElementById('confirm-yes').addEventListener('click', endProgram);
    document.getElementById('confirm-no').addEventListener('click', () => closeBox(confirm));

    const about = document.getElementById('about-box');
    document.getElementById('about-ok').addEventListener('click', () => closeBox(about));
    document.getElementById('about-author1').addEventListener('click', () => messageBox(authorMessage(1)));
    document.getElementById('about-author2').addEventListener('click', () => messageBox(authorMessage(2)));

    const help = document.getElementById('help-box');
    document.getElementById('help-close').textContent = tr('Fechar');
    document.getElementById('help-close').addEventListener('click', () => closeBox(help));

    document.getElementById('restart').addEventListener('click', () => location.reload());
  }

  // ---- Figures for download -------------------------------------------------------
  // The desktop's export (--export) in the page: a view or all three, as SVG
  // or PNG, at a size, drawn by the same code for the present state and
  // handed to the browser as a file.

  const kFigureViews = ['circle', 'graph', 'values', null];
  const kFigureNames = ['circulo', 'grafico', 'valores', 'vistas'];
  const kMinFigureSide = 16, kMaxFigureSide = 8192;

  // A figure's size at first: that of its view on the page, in device pixels,
  // so that a PNG of it has the very pixels of the view.
  function figureSize(n) {
    const fit = (v) => Math.min(kMaxFigureSide, Math.max(kMinFigureSide, Math.round(v)));
    const view = kFigureViews[n];
    if (view) {
      const n = kViewNumbers[view];
      return `${fit(wasm._orbela_view_width(n))}x${fit(wasm._orbela_view_height(n))}`;
    }
    const r = document.getElementById('views').getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    return `${fit(r.width * ratio)}x${fit(r.height * ratio)}`;
  }

  // "800x600" as on the desktop's command line: [width, height], or null.
  function readFigureSize(typed) {
    const m = /^\s*([0-9]{1,5})\s*[xX×]\s*([0-9]{1,5})\s*$/.exec(typed);
    if (!m) return null;
    const size = [Number(m[1]), Number(m[2])];
    return size.every((v) => v >= kMinFigureSide && v <= kMaxFigureSide) ? size : null;
  }

  // The file's name says the view and the angle: orbela-circulo-30graus.svg.
  function figureFileName(n, format) {
    const a = wasm._orbela_angle();
    return `orbela-${kFigureNames[n]}-${a < 0 ? `menos${-a}` : a}graus.${format}`;
  }

  function saveFile(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    // The browser has read it long before then.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function downloadFigure(n, format, width, height) {
    const png = format === 'png';
    const at = wasm._orbela_figure(n, width, height, png ? 1 : 0);
    const size = wasm._orbela_figure_size();
    if (!size) return;
    const name = figureFileName(n, format);
    if (!png) {
      const bytes = wasm.HEAPU8.slice(at, at + size);
      wasm._orbela_figure_release();
      saveFile(new Blob([bytes], {type: 'image/svg+xml'}), name);
      return;
    }
    // The raster's pixels, opaque, encoded by the browser without a change.
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const pixels = new ImageData(new Uint8ClampedArray(wasm.HEAPU8.buffer, at, size), width, height);
    canvas.getContext('2d').putImageData(pixels, 0, 0);
    wasm._orbela_figure_release();
    canvas.toBlob((blob) => { if (blob) saveFile(blob, name); }, 'image/png');
  }

  function chosen(name) {
    return document.querySelector(`#export-box input[name="${name}"]:checked`).value;
  }

  function showExport() {
    const box = document.getElementById('export-box');
    document.getElementById('export-size').value = figureSize(Number(chosen('export-view')));
    document.getElementById('export-problem').hidden = true;
    openBox(box, box.querySelector('input[name="export-view"]:checked'));
  }

  function wireExport() {
    const open = document.getElementById('export-open');
    open.textContent = tr('Exportar figura');
    open.addEventListener('click', showExport);
    const box = document.getElementById('export-box');
    document.getElementById('export-title').textContent = tr('Exportar figura');
    document.getElementById('export-view-legend').textContent = tr('Vista');
    document.getElementById('export-format-legend').textContent = tr('Formato');
    document.getElementById('export-size-label').textContent = tr('Tamanho em pixels (largura x altura)');
    document.getElementById('export-ok').textContent = tr('Descarregar');
    document.getElementById('export-cancel').textContent = tr('Cancelar');
    const names = ['Círculo', 'Gráfico', 'Valores', 'As três vistas'];
    box.querySelectorAll('input[name="export-view"]').forEach((radio, i) => {
      radio.nextElementSibling.textContent = tr(names[i]);
      radio.addEventListener('change', () => {
        document.getElementById('export-size').value = figureSize(i);
      });
    });
    const size = document.getElementById('export-size');
    const problem = document.getElementById('export-problem');
    box.querySelector('form').addEventListener('submit', (e) => {
      e.preventDefault();
      const wanted = readFigureSize(size.value);
      if (!wanted) {
        // The desktop's words for a bad --size; the box stays as it was.
        problem.textContent = tr('tamanho inválido: «%1» (largura x altura em pixels, cada uma de 16 a 8192, por exemplo 800x600)')
          .replace('%1', size.value);
        problem.hidden = false;
        size.focus();
        size.select();
        return;
      }
      closeBox(box);
      downloadFigure(Number(chosen('export-view')), chosen('export-format'), ...wanted);
    });
    document.getElementById('export-cancel').addEventListener('click', () => closeBox(box));
    box.addEventListener('cancel', (e) => { e.preventDefault(); closeBox(box); });
  }

  // ---- Views -------------------------------------------------------------------

  const views = {};
  let lastView = null;
  const kViewKeys = {
    PageUp: 33, PageDown: 34, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39,
    ArrowDown: 40, F2: 113, F3: 114,
  };
  const kLetterKeys = {s: 83, c: 67, t: 84, o: 79};

  function viewKey(e) {
    if (e.altKey || e.ctrlKey || e.metaKey || lesson) return;
    const code = kViewKeys[e.key] ?? kLetterKeys[e.key.toLowerCase()];
    if (code === undefined) return;
    e.preventDefault();
    const quit = wasm._orbela_key(code);
    changed();
    if (quit) showConfirmation();
  }

  // Pointer Events: a press sets the angle and a drag follows the pointer, as
  // a series of clicks, with mouse, pen and finger alike.
  // Heard on the view rather than its canvas, which may be replaced (a
  // worker that cannot take it).
  function viewPointer(view, click, hint = kViewHint) {
    const canvasOfView = () => view.querySelector('canvas');
    let dragging = null;
    const at = (e) => {
      const r = canvasOfView().getBoundingClientRect();
      click(e.clientX - r.left, e.clientY - r.top, r.width, r.height);
      changed();
    };
    view.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || lesson || e.target !== canvasOfView()) return;
      e.preventDefault();
      view.focus();
      dragging = e.pointerId;
      e.target.setPointerCapture?.(e.pointerId);
      at(e);
    });
    view.addEventListener('pointermove', (e) => {
      if (e.target !== canvasOfView()) return;
      setHint(hint);
      if (dragging === e.pointerId) at(e);
    });
    const stop = (e) => { if (dragging === e.pointerId) dragging = null; };
    view.addEventListener('pointerup', stop);
    view.addEventListener('pointercancel', stop);
  }

  function buildViews() {
    for (const [id, title, label] of [
      ['circle', ' Círculo ', 'Círculo trigonométrico'],
      ['values', ' Valores ', 'Valores das funções'],
      ['graph', '  Grafico ', 'Gráfico das funções'],
    ]) {
      const view = document.getElementById(id);
      buildWindow(id, tr(title));
      view.dataset.label = tr(label);
      view.addEventListener('keydown', viewKey);
      view.addEventListener('focus', () => { lastView = view; });
      views[id] = view;
    }
    views.values.setAttribute('aria-label', tr('Valores das funções'));
    noteWindows();
    viewPointer(views.circle, (x, y) => wasm._orbela_click_circle(x, y));
    viewPointer(views.graph, (x, y) => wasm._orbela_click_graph(x, y));
    views.values.addEventListener('pointermove', (e) => {
      if (e.target === canvasOf('values')) setHint(kValuesHint);
    });
    new ResizeObserver(() => { layoutDirty = true; layout(); }).observe(document.getElementById('views'));
    followPixelRatio();
  }

  // A new device pixel ratio (zoom, another screen) leaves the CSS size as it
  // is: the canvases are sized again.
  function followPixelRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => { followPixelRatio(); layoutDirty = true; layout(); }, {once: true});
  }

  // The views draw in WebAssembly, on pixel canvases of the drawing library
  // at device pixels (the CSS size times the device pixel ratio); what
  // changed goes to the page's canvases once a display frame. The first
  // frames the page draws and puts itself, at once; then, where the browser
  // can, new canvases are handed to a worker of their own (presenter.js)
  // with the compiled program and the calls made since the start: a second
  // instance of the program there makes them again and draws the pixels,
  // and gets every later call (kMirrored) with the next display frame, so
  // that the page's thread neither draws nor converts nor puts pixels. The
  // circle and the graph go on canvases the worker holds; the values view,
  // whose rows tell the angle as the "Ângulo = N" item does, comes back from
  // the worker as an image for each frame that changed it, shown
  // ("bitmaprenderer": taken as it is, not copied) in the same task as the
  // item's text of that frame's state, so that the two never disagree on the
  // screen. A worker takes tens of milliseconds to start and to draw its
  // first pixels: the page goes on drawing and putting them on its canvases
  // until the new canvases show them; then these take the others' places,
  // none of them ever blank, and the page's instance stops drawing.
  const kViewNumbers = {circle: 0, graph: 1, values: 2};
  const sizes = {};
  const canvasOf = (id) => views[id].querySelector('canvas');

  let pageCanvases = true;  // the canvases shown are the page's to put on
  setStatus('presenter', 'page');  // or 'worker', once its canvases are shown
  let presenter = null;  // the worker, once it holds canvases
  let handed = null;  // its canvases while they are not shown yet, by view
  const shownThen = new Map();  // frame sent -> what to do once the worker put it
  const frameCaptions = new Map();  // frame sent -> the "Ângulo = N" item's text then
  const reads = new Map();  // reading of a canvas -> its promise's resolve
  let lastRead = 0;
  let workerMemory = 0;  // the worker's WebAssembly memory

  // A worker that cannot start or run (its file missing, say), or that
  // failed: the page draws and puts the pixels itself, on new canvases if
  // the worker's were shown already, drawn anew at their sizes.
  function dropWorker(worker) {
    if (presenter !== worker) return;
    presenter = null;
    handed = null;
    calls = null;
    workerMemory = 0;
    worker.terminate();
    if (!pageCanvases) {
      wasm._orbela_set_drawing(1);
      for (const id of Object.keys(kViewNumbers)) {
        canvasOf(id).replaceWith(canvasOf(id).cloneNode(false));
        delete sizes[id];
      }
      pageCanvases = true;
      setStatus('presenter', 'page');
      showAngleCaption();
    }
    frameCaptions.clear();
    for (const then of shownThen.values()) then();
    shownThen.clear();
    for (const [read, resolve] of reads) {
      reads.delete(read);
      resolve(null);
    }
    layoutDirty = true;
    layout();
  }

  async function handOver() {
    const module = await self.orbelaWasm?.catch(() => null);
    if (ended || presenter || !calls || !module || unlisted.length || typeof Worker !== 'function' ||
        typeof OffscreenCanvas !== 'function' || !HTMLCanvasElement.prototype.transferControlToOffscreen ||
        typeof createImageBitmap !== 'function' || typeof ImageBitmapRenderingContext !== 'function') {
      calls = null;
      return;
    }
    let worker;
    try {
      worker = new Worker('presenter.js');
    } catch {
      calls = null;
      return;
    }
    handed = {};
    for (const id of Object.keys(kViewNumbers)) {
      const canvas = canvasOf(id).cloneNode(false);
      // Sized by the worker's first frame: until then, nothing to show.
      [canvas.width, canvas.height] = [0, 0];
      handed[id] = canvas;
    }
    const held = ['circle', 'graph'];
    const canvases = held.map((id) => handed[id].transferControlToOffscreen());
    worker.postMessage({kind: 'canvases', canvases, views: held.map((id) => kViewNumbers[id])}, canvases);
    worker.postMessage({kind: 'program', module, calls});
    calls = [];
    worker.onmessage = (e) => {
      const m = e.data;
      if (m.kind === 'shown') {
        if (m.image) {
          const canvas = handed ? handed.values : canvasOf('values');
          if (canvas.width !== m.image.width || canvas.height !== m.image.height) {
            [canvas.width, canvas.height] = [m.image.width, m.image.height];
          }
          canvas.getContext('bitmaprenderer').transferFromImageBitmap(m.image);
        }
        const caption = frameCaptions.get(m.frame);
        frameCaptions.delete(m.frame);
        if (caption !== undefined && !pageCanvases) showAngleCaption(caption);
        const then = shownThen.get(m.frame);
        shownThen.delete(m.frame);
        if (then) then();
      } else if (m.kind === 'pixels') {
        const resolve = reads.get(m.read);
        reads.delete(m.read);
        if (resolve) resolve(m.image);
      } else if (m.kind === 'memory') {
        workerMemory = m.bytes;
      } else if (m.kind === 'failed') {
        dropWorker(worker);
      }
    };
    worker.onerror = () => dropWorker(worker);
    presenter = worker;
    requestFrame();
  }

  // Once the worker's canvases show the views (each has the size of its
  // view, which its first frame gave it), they take the page's places and
  // the page's instance stops drawing.
  function showHanded() {
    if (!handed) return;
    const ready = Object.entries(kViewNumbers).every(([id, n]) =>
      handed[id].width === wasm._orbela_view_width(n) && handed[id].height === wasm._orbela_view_height(n));
    if (!ready) {
      requestAnimationFrame(showHanded);
      return;
    }
    for (const id of Object.keys(kViewNumbers)) canvasOf(id).replaceWith(handed[id]);
    handed = null;
    pageCanvases = false;
    wasm._orbela_set_drawing(0);
    setStatus('presenter', 'worker');
  }

  // The pixels a view's canvas shows, as an ImageData (for the tests): once
  // the frame due (if any) is sent; from the worker's canvases, asked of the
  // worker, which answers after every frame sent before.
  const readsAfterFrame = [];
  function readView(id) {
    if (pageCanvases) {
      const c = canvasOf(id);
      return Promise.resolve(c.getContext('2d').getImageData(0, 0, c.width, c.height));
    }
    const read = ++lastRead;
    return new Promise((resolve) => {
      reads.set(read, resolve);
      presenter.postMessage({kind: 'read', view: kViewNumbers[id], read});
    }).then((image) => image || readView(id));
  }
  window.orbelaViewPixels = (id) => {
    if (!framePending) return readView(id);
    return new Promise((resolve) => readsAfterFrame.push(resolve)).then(() => readView(id));
  };

  // Set when the views' place or the pixel ratio changed: only then are the
  // canvases measured, so that a frame of the rotation forces no layout.
  let layoutDirty = true;

  function fitViews() {
    if (!layoutDirty) return false;
    layoutDirty = false;
    const ratio = window.devicePixelRatio || 1;
    let resized = false;
    for (const [id, n] of Object.entries(kViewNumbers)) {
      // A minimised view draws nothing until it is shown again.
      if (windowState(id) === 'minimised') continue;
      const canvas = canvasOf(id);
      const r = canvas.getBoundingClientRect();
      const key = `${r.width}x${r.height}@${ratio}`;
      if (sizes[id] === key) continue;
      sizes[id] = key;
      wasm._orbela_resize(n, r.width, r.height, ratio);
      // The worker's canvases are sized with their pixels of the new size.
      if (pageCanvases) [canvas.width, canvas.height] = [wasm._orbela_view_width(n), wasm._orbela_view_height(n)];
      resized = true;
    }
    if (resized) wasm._orbela_redraw();
    return resized;
  }

  function putPixels(ctx, n, x, y, w, h) {
    if (w <= 0 || h <= 0) return;
    const at = wasm._orbela_view_rgba(n, x, y, w, h);
    const bytes = new Uint8ClampedArray(wasm.HEAPU8.buffer, at, w * h * 4);
    ctx.putImageData(new ImageData(bytes, w, h), x, y);
  }

  // What changed on the views goes to the canvases; `then`, once it shows.
  // The worker gets the calls made since the last frame, and draws and puts
  // what they changed.
  function showViews(whole, frame, then) {
    if (pageCanvases) {
      for (const [id, n] of Object.entries(kViewNumbers)) {
        const at = wasm._orbela_view_frame(n, whole ? 1 : 0, 0);
        const count = wasm.HEAP32[at >> 2];
        const ctx = canvasOf(id).getContext('2d');
        const r = wasm.HEAP32.subarray((at >> 2) + 2, (at >> 2) + 2 + 4 * count);
        for (let i = 0; i < r.length; i += 4) putPixels(ctx, n, r[i], r[i + 1], r[i + 2], r[i + 3]);
      }
    }
    if (!presenter) {
      then?.();
      return;
    }
    const sent = calls;
    calls = [];
    const send = () => presenter.postMessage({kind: 'frame', frame, calls: sent, whole});
    if (pageCanvases) {
      // What the page put shows now; the worker's canvases, once they do.
      if (handed) shownThen.set(frame, () => requestAnimationFrame(showHanded));
      send();
      then?.();
      return;
    }
    if (!sent.length && !then && !whole) return;
    // The item tells this frame's angle when the values view shows it.
    frameCaptions.set(frame, text(kCaptionText));
    if (then) shownThen.set(frame, then);
    send();
  }

  // The rows as printed: colour key and runs, α and π for the symbol face's
  // "a" and "p"; the words in the user's language.
  function valueRows() {
    return text(kValuesText).split('\n').slice(0, 12).map((row) => {
      const tab = row.indexOf('\t');
      if (tab < 0) return {colour: '', text: ''};
      const runs = row.slice(tab + 1).split('\x1f').map((run) => {
        if (run.startsWith('\x1e')) return run.slice(1) === 'a' ? 'α' : run.slice(1) === 'p' ? 'π' : run.slice(1);
        return tr(run);
      });
      return {colour: row.slice(0, tab), text: runs.join('')};
    });
  }

  // The rows as text for a screen reader, one list item each.
  function showRowsText(rows) {
    const list = views.values.querySelector('.rows');
    const lines = rows.map((r) => r.text.replace(/\s+/g, ' ').trim()).filter((t) => t);
    const items = list.children;
    while (items.length > lines.length) list.lastChild.remove();
    lines.forEach((t, i) => {
      const li = items[i] || list.appendChild(document.createElement('li'));
      if (li.textContent !== t) li.textContent = t;
    });
  }

  function spokenState() {
    const names = ['seno', 'coseno', 'tangente', 'cotangente'];
    const bits = flags();
    const shown = names.filter((_, i) => bits & (1 << i)).map(tr);
    const degrees = (n) => tr(Math.abs(n) === 1 ? '%1 grau' : '%1 graus')
      .replace('%1', n < 0 ? tr('menos %1').replace('%1', String(-n)) : String(n));
    let s = tr('Ângulo %1; funções: %2')
      .replace('%1', degrees(wasm._orbela_angle()))
      .replace('%2', shown.length ? shown.join(', ') : tr('nenhuma'));
    if (bits & kQuadrant) {
      const r = wasm._orbela_reduced_angle();
      const a = wasm._orbela_angle();
      if (r !== 0 && a % 90 !== 0) s += tr('; no primeiro quadrante: %1').replace('%1', degrees(r));
    }
    return s;
  }

  // ---- Announcements: at most 4 a second, the last state always --------------
  // The live region, the values' rows as text and the views' text
  // alternatives are brought up to date at that pace.

  const kAnnounceInterval = 250;
  let lastAnnounce = -Infinity;
  let announceTimer = 0;
  function announce() {
    if (ended) return;
    const now = performance.now();
    const wait = lastAnnounce + kAnnounceInterval - now;
    if (wait > 0) {
      if (!announceTimer) announceTimer = setTimeout(() => { announceTimer = 0; announce(); }, wait);
      return;
    }
    lastAnnounce = now;
    // The texts for assistive technology follow at the same pace.
    lastRows = valueRows();
    showRowsText(lastRows);
    const spoken = spokenState();
    views.circle.setAttribute('aria-label', `${views.circle.dataset.label}: ${spoken}`);
    views.graph.setAttribute('aria-label', `${views.graph.dataset.label}: ${spoken}`);
    pageStatus.spoken = pageStatus.state;
    pageStatus.announcedAt = String(now);
    const rows = lastRows.filter((r) => r.text).map((r) => r.text.replace(/\s+/g, ' ').trim());
    document.getElementById('announce').textContent = `${spoken}. ${rows.join('; ')}`;
  }

  // ---- Redraw --------------------------------------------------------------------

  let lastRows = [];
  let framePending = false;
  // The "Ângulo = N" item: while its access key stays, only the text after
  // the key's span changes, so a frame of the rotation builds no nodes.
  function showAngleCaption(caption = text(kCaptionText)) {
    const item = menuItems.get('angolo');
    holdAngleCaption(item, tr('Ângulo = '));
    const shown = tr('Ângulo = ') + caption.slice('Ângulo = '.length);
    const key = item.firstElementChild;
    const rest = key?.nextSibling;
    if (key && key.textContent === shown[0] && rest?.nodeType === Node.TEXT_NODE && !rest.nextSibling) {
      if (rest.data !== shown.slice(1)) rest.data = shown.slice(1);
      return;
    }
    captionNodes(item, `&${shown}`);
    item.dataset.key = accessKey(`&${shown}`);
  }

  // Once the item is first laid out, its box is fixed at the size of its
  // widest caption and holds its text (contain: strict): a new angle then
  // lays out only the item, not the page. Measured after that layout (a
  // resize observer), so that nothing is laid out early for it.
  let captionHeld = false;
  function holdAngleCaption(item, prefix) {
    if (captionHeld) return;
    captionHeld = true;
    new ResizeObserver((entries, observer) => {
      const box = entries[entries.length - 1].borderBoxSize[0];
      if (!box.inlineSize || !box.blockSize) return;  // not shown yet
      observer.disconnect();
      const style = getComputedStyle(item);
      const measure = document.createElement('canvas').getContext('2d');
      measure.font = style.font;
      const width = (t) => measure.measureText(t).width;
      // The angles run from -360 to 360: a sign and three digits at most.
      const digit = [...'0123456789'].reduce((w, d) => (width(d) > width(w) ? d : w));
      const widest = Math.max(width(`${prefix}-${digit.repeat(3)}`), width(`${prefix} ${digit.repeat(3)}`));
      const edges = ['paddingLeft', 'paddingRight', 'borderLeftWidth', 'borderRightWidth']
        .reduce((sum, side) => sum + parseFloat(style[side]), 0);
      item.style.width = `${Math.ceil(Math.max(box.inlineSize, widest + edges)) + 1}px`;
      item.style.height = `${box.blockSize}px`;
      item.classList.add('held');
    }).observe(item);
  }

  function changed() {
    // With the worker's canvases shown, the item follows the values' images.
    if (pageCanvases) showAngleCaption();
    showChecks();
    setStatus('angle', String(wasm._orbela_angle()));
    setStatus('state', `${wasm._orbela_angle()}:${flags()}`);
    announce();
    requestFrame();
  }

  function requestFrame() {
    if (framePending) return;
    framePending = true;
    requestAnimationFrame(frame);
  }

  function layout() {
    if (wasm && !ended) requestFrame();
  }

  let frames = 0;
  function frame(now) {
    framePending = false;
    if (ended) return;
    if (!lesson) rotate(now);
    const resized = fitViews();
    if (resized) {
      changed();
      // The state the views were last drawn whole in, and the degrees turned
      // then, for whoever replays the rotation from there.
      setStatus('redrawn', `${wasm._orbela_angle()}:${rotated}`);
    }
    frames++;
    const first = frames === 1;
    const rotating = (flags() & kRotating) && !lesson;
    const callbacks = afterFrame.splice(0);
    // What the canvases show, for whoever waits for a state to be drawn, and
    // the windows' states they were sized for: written once the pixels are
    // on the canvases. A frame of the rotation that nobody waits for asks
    // for no word of it; the next still frame tells.
    const drawn = `${wasm._orbela_angle()}:${flags()}`;
    const drawnWindows = pageStatus.windows;
    const shown = () => {
      setStatus('drawn', drawn);
      setStatus('drawnWindows', drawnWindows);
      if (first) {
        document.body.dataset.firstFrame = String(performance.now());
        startOffline();
        setTimeout(handOver);
      }
      for (const then of callbacks) then();
    };
    showViews(resized, frames, rotating && !first && !callbacks.length ? null : shown);
    for (const go of readsAfterFrame.splice(0)) go();
    setStatus('frames', String(frames));
    setStatus('memory', String(wasm.HEAPU8.length + workerMemory));
    if (rotating) requestFrame();
  }

  // Callbacks for when the next frame has laid out and drawn the views.
  const afterFrame = [];
  function afterLayout(then) {
    afterFrame.push(then);
    layoutDirty = true;
    requestFrame();
  }

  // ---- Rotation ------------------------------------------------------------------

  // The desktop turns one degree per tick of a 1 ms timer, or `speed` degrees
  // a second, each degree a state drawn through the whole redraw chain: here
  // each display frame steps the degrees due since the last one in turn
  // (the first frame after the start only sets the pace's origin), and the
  // canvases show where they end.
  function followRotation() {
    if (flags() & kRotating) {
      // Started again, or going on after the lesson held it: what fell due
      // meanwhile is not made up, as on the desktop.
      wasm._orbela_restart_rotation();
      requestFrame();
    }
  }

  // The degrees stepped since the page started, for whoever replays them.
  let rotated = 0;
  function rotate(now) {
    const n = wasm._orbela_rotation_frame(now);
    if (n <= 0) return;
    rotated += n;
    setStatus('rotated', String(rotated));
    changed();
  }

  function stopRotation() {
    if (wasm && (flags() & kRotating)) wasm._orbela_toggle_rotation();
  }

  // The user's decimal separator, as the values view writes it.
  function decimalPoint() {
    try {
      const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
      return part ? part.value : '.';
    } catch {
      return '.';
    }
  }

  // ---- View windows ---------------------------------------------------------------
  // Each view sits in a window with the desktop's title-bar buttons: minimise
  // (the window keeps only its title bar, at the foot of the views' area, and
  // its place stays empty), maximise (it fills the area; not the values view,
  // whose border is fixed) and close, which minimises it. "Círculo",
  // "Gráficos" and "Valores" of "Vísivel" bring a view back to its normal
  // state; "Comando" and the lesson lay all three out at home again.

  const kShowCommands = {sh_cir: 'circle', sh_gra: 'graph', sh_val: 'values'};
  const windows = {};
  const windowState = (id) => windows[id].dataset.state;

  function buildWindow(id, title) {
    const win = document.getElementById(`${id}-window`);
    windows[id] = win;
    win.querySelector('.title').textContent = title;
    win.querySelector('.titlebar').setAttribute('aria-label', title.trim());
    const [minimise, maximise, close] = ['.minimise', '.maximise', '.close'].map((c) => win.querySelector(c));
    if (id === 'values') maximise.remove();
    minimise.addEventListener('click', () => {
      setWindowState(id, windowState(id) === 'minimised' ? 'normal' : 'minimised');
    });
    maximise.addEventListener('click', () => {
      setWindowState(id, windowState(id) === 'maximised' ? 'normal' : 'maximised');
    });
    close.textContent = '×';
    close.setAttribute('aria-label', tr('Fechar'));
    // The desktop's views are never closed while the program runs: closing
    // one minimises it.
    close.addEventListener('click', () => setWindowState(id, 'minimised'));
    showWindowState(id);
  }

  // The title-bar buttons as the window's state wants them.
  function showWindowState(id) {
    const win = windows[id];
    const state = windowState(id);
    const minimise = win.querySelector('.minimise');
    const maximise = win.querySelector('.maximise');
    minimise.textContent = state === 'minimised' ? '❐' : '_';
    minimise.setAttribute('aria-label', tr(state === 'minimised' ? 'Restaurar' : 'Minimizar'));
    if (maximise) {
      maximise.textContent = state === 'maximised' ? '❐' : '□';
      maximise.setAttribute('aria-label', tr(state === 'maximised' ? 'Restaurar' : 'Maximizar'));
    }
    win.querySelector('.close').hidden = state === 'minimised';
  }

  function setWindowState(id, state) {
    if (id === 'values' && state === 'maximised') return;
    if (windowState(id) === state) return;
    if (state === 'maximised') {
      for (const other of Object.keys(windows)) {
        if (other !== id && windowState(other) === 'maximised') setWindowState(other, 'normal');
      }
    }
    if (state === 'minimised' && windows[id].contains(document.activeElement) &&
        !windows[id].querySelector('.titlebar').contains(document.activeElement)) {
      windows[id].querySelector('.minimise').focus();
    }
    windows[id].dataset.state = state;
    if (state === 'minimised') wasm._orbela_minimise_view(kViewNumbers[id]);
    // Shown again or at another size: the view is sized and drawn anew, as
    // after a resize of its window.
    delete sizes[id];
    raiseWindow(id);
    showWindowState(id);
    noteWindows();
    layoutDirty = true;
    layout();
  }

  // The windows' states, for whoever waits for one.
  function noteWindows() {
    setStatus('windows', Object.keys(windows).map((w) => `${w}:${windowState(w)}`).join(' '));
  }

  // The window last brought back lies above the others.
  function raiseWindow(id) {
    for (const [other, win] of Object.entries(windows)) {
      if (other === id) win.dataset.top = '';
      else delete win.dataset.top;
    }
  }

  function showView(id) {
    setWindowState(id, 'normal');
    raiseWindow(id);
    views[id].focus();
  }

  function arrangeViews() {
    for (const id of Object.keys(windows)) setWindowState(id, 'normal');
  }

  // ---- The lesson ----------------------------------------------------------------
  // The steps of the desktop's lesson, from the program's script: the program
  // does each step's part in the state and the drawing, the page its pauses
  // (timers: the page goes on drawing and hearing keys), its boxes and its
  // view windows. Escape in a box or during a pause ends the lesson early,
  // as its last step would.

  const kLessonSteps = {
    begin: 0, showCircle: 1, setAngle: 2, pause: 3, message: 4, switchOn: 5, maximiseGraph: 6,
    drawCrossing: 7, question: 8, eraseCrossing: 9, restoreGraph: 10, end: 11,
  };
  const kLessonPause = 2000;  // milliseconds
  const kLockedMenus = ['file', 'fun', 'vis', 'commb', 'ZZZ3', 'angolo'];
  let lesson = null;

  function startLesson() {
    if (lesson) return;
    lesson = {step: 0, timer: 0};
    nextLessonStep();
  }

  function lockForLesson(locked) {
    for (const name of kLockedMenus) {
      const item = menuItems.get(name);
      if (locked) item.setAttribute('aria-disabled', 'true');
      else item.removeAttribute('aria-disabled');
    }
    for (const b of document.querySelectorAll('#buttons button, .controls button')) b.disabled = locked;
    setStatus('lesson', locked ? 'on' : 'off');
  }

  // A text of the program in the user's language, line by line; a number in
  // a line as the translation writes it.
  function trMessage(message) {
    return message.split('\r').map((line) => {
      const t = tr(line);
      if (t !== line) return t;
      const m = /[ -]?[0-9]+(\.[0-9]+)?([Ee][+-]?[0-9]+)?/.exec(line);
      if (!m) return line;
      const pattern = line.slice(0, m.index) + '%1' + line.slice(m.index + m[0].length);
      const tp = tr(pattern);
      if (tp === pattern) return line;
      return tp.replace('%1', m[0].replace(/^ /, '').replace('.', tr('.')));
    }).join('\r');
  }

  function lessonBox(message, then) {
    document.getElementById('message-box').classList.add('lesson');
    messageBox(trMessage(message), () => {
      document.getElementById('message-box').classList.remove('lesson');
      then();
    }, cancelLesson);
  }

  function nextLessonStep() {
    if (!lesson) return;
    const current = lesson;
    const next = () => { if (lesson === current) nextLessonStep(); };
    const action = wasm._orbela_lesson_step(lesson.step++);
    setStatus('lessonStep', String(lesson.step - 1));
    changed();
    switch (action) {
      case kLessonSteps.begin:
        lockForLesson(true);
        arrangeViews();
        afterLayout(next);
        break;
      case kLessonSteps.showCircle:
        setWindowState('circle', 'normal');
        afterLayout(next);
        break;
      case kLessonSteps.pause:
        // After the frame that shows what the step before drew.
        afterLayout(() => { current.timer = setTimeout(next, kLessonPause); });
        break;
      case kLessonSteps.message:
        lessonBox(text(kLessonText), next);
        break;
      case kLessonSteps.maximiseGraph:
        setWindowState('graph', 'normal');
        setWindowState('graph', 'maximised');
        afterLayout(next);
        break;
      case kLessonSteps.question:
        lessonQuestion(text(kLessonText), next);
        break;
      case kLessonSteps.restoreGraph:
        setWindowState('graph', 'normal');
        afterLayout(next);
        break;
      case kLessonSteps.end:
      case -1:
        finishLesson();
        break;
      default:
        next();
    }
  }

  function lessonQuestion(question, then) {
    const box = document.getElementById('question-box');
    box.classList.add('lesson');
    questionBox(trMessage(question), tr(text(kQuestionTitleText)), (answer) => {
      box.classList.remove('lesson');
      if (answer === null) { cancelLesson(); return; }
      if (!answer) { lessonBox(text(kDeclinedText), then); return; }
      const input = document.getElementById('input-box');
      input.classList.add('lesson');
      const done = () => input.classList.remove('lesson');
      inputBox('Orbela ', tr(text(kAnswerPromptText)), '', (typed) => {
        done();
        const verdict = withString(typed, (at) => wasm.UTF8ToString(wasm._orbela_lesson_answer(at)));
        lessonBox(verdict, then);
      }, () => { done(); cancelLesson(); });
    });
  }

  function finishLesson() {
    lesson = null;
    lockForLesson(false);
    arrangeViews();
    changed();
    followRotation();
  }

  // The lesson cut short: its boxes closed, the program as after its end.
  function cancelLesson() {
    if (!lesson) return;
    clearTimeout(lesson.timer);
    lesson = null;
    for (const box of document.querySelectorAll('dialog.lesson')) {
      box.classList.remove('lesson');
      box.onclose = null;
      if (box.open) box.close();
    }
    wasm._orbela_lesson_end();
    finishLesson();
    (lastView || views.circle).focus();
  }

  // Escape during a pause, wherever the focus is.
  function lessonKey(e) {
    if (!lesson || e.key !== 'Escape' || document.querySelector('dialog[open]')) return;
    e.preventDefault();
    e.stopPropagation();
    cancelLesson();
  }

  // ---- Start ---------------------------------------------------------------------

  // The views' glyphs: the desktop's own, written out for the sizes the views
  // print at (gzip, a third of their size: a plain static server sends them
  // as they are), and the face, rasterised for any other size. Both files are
  // fetched while the WebAssembly loads (from the page's head, loading.js); a
  // missing one leaves its part to the other (with neither the views print no
  // text).
  function fetchGlyphs() {
    const get = (name) => self.orbelaFiles?.[name] ?? fetch(name);
    const bytes = (name) => get(name).then((r) => (r.ok ? r.arrayBuffer() : null)).catch(() => null);
    const unpacked = (name) => get(name).then((r) => {
      if (!r.ok) return null;
      // A server that sent them with Content-Encoding gzip left them unpacked.
      if (/gzip/.test(r.headers.get('Content-Encoding') || '') || typeof DecompressionStream !== 'function') {
        return r.arrayBuffer();
      }
      return new Response(r.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
    }).catch(() => null);
    return Promise.all([bytes('orbela-font.ttf'), unpacked('orbela-glyphs.bin.gz')]);
  }

  function loadGlyphs([face, baked]) {
    const hand = (buffer, load) => {
      if (!buffer) return;
      const data = new Uint8Array(buffer);
      const at = wasm._malloc(data.length);
      wasm.HEAPU8.set(data, at);
      load(at, data.length);
      wasm._free(at);
    };
    hand(face, wasm._orbela_set_font);
    hand(baked, wasm._orbela_set_glyphs);
  }

  async function start() {
    readParameters(location.search);
    const language = chooseLanguage(navigator.languages?.length ? navigator.languages : [navigator.language || '']);
    // The program, compiling since the page's head was read and started by
    // orbela.js, and its glyphs arrive while the page is built.
    const loading = Promise.all([self.orbelaProgram, fetchGlyphs()]);
    if (language) {
      texts = await fetch(`texts-${language}.json`).then((r) => r.json()).catch(() => ({}));
    }
    document.documentElement.lang = language ? language.replace('_', '-') : 'pt-PT';
    if (language) helpDocument = `res/talmor_${language}.html`;
    if (options.highContrast) document.body.classList.add('high-contrast');
    buildMenus();
    buildCommandBar();
    buildViews();
    wireBoxes();
    wireExport();
    if (problems.length) {
      const p = document.getElementById('problems');
      p.textContent = tr('Parâmetro inválido no endereço: ') + problems.join('; ');
      p.hidden = false;
    }
    const [module, glyphs] = await loading;
    wasm = mirrored(module);
    // Invisible until now (index.html), so that the browser paints the page
    // once, with its views; it may be laid out while the program loads.
    document.getElementById('app').classList.remove('starting');
    document.addEventListener('keydown', globalKey);
    document.addEventListener('keydown', lessonKey, true);
    wasm._orbela_set_palette(options.highContrast ? 1 : 0);
    for (const [source, translation] of Object.entries(texts)) {
      withString(source, (a) => withString(translation, (b) => wasm._orbela_set_translation(a, b)));
    }
    withString(decimalPoint(), (at) => wasm._orbela_set_decimal_point(at));
    wasm._orbela_set_speed(options.speed || kMaxSpeed);
    wasm._orbela_set_screen_height(window.screen?.height || window.innerHeight);
    loadGlyphs(glyphs);
    wasm._orbela_start(options.angle);
    lastView = views.circle;
    changed();
    document.body.dataset.ready = '1';
  }

  // After the first frame, so that the service worker's installation (which
  // fetches every file) does not compete with it.
  function startOffline() {
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready)
        .then(() => { document.body.dataset.offline = '1'; })
        .catch(() => {});
    }
  }

  start();
})();
