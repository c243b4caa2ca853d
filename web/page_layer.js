// The page's layer over the canvas: the accessible mirror of the app's screen (buttons,
// switches and texts a screen reader reads and Tab moves through, placed over what the canvas
// draws; a live region announces the live texts), and the panel that explains a camera
// problem by its cause with a way on. The program calls Module.cwAccessible and
// Module.cwCameraProblem; Module is set up by loader.js.
'use strict';

(function() {
  if (!window.Module) return;  // the loader stopped: nothing runs
  var layer = document.getElementById('a11y');
  var live = document.getElementById('a11y-live');
  var canvas = document.getElementById('canvas');
  var lastLive = {};

  // One line per item: role, checked, enabled, live, x, y, w, h (drawable pixels from the
  // top left), name.
  function parse(lines) {
    return lines.split('\n').filter(Boolean).map(function(line) {
      var f = line.split('\t');
      return {role: f[0], checked: f[1] == '1', enabled: f[2] == '1', live: f[3] == '1',
              x: +f[4], y: +f[5], w: +f[6], h: +f[7], name: f.slice(8).join(' ')};
    });
  }

  function element(item, index) {
    var e;
    if (item.role == 'text') {
      e = document.createElement('p');
    } else {
      e = document.createElement('button');
      e.type = 'button';
      if (item.role == 'switch') e.setAttribute('role', 'switch');
      e.addEventListener('click', function(ev) {
        ev.preventDefault();
        if (Module._cw_accessible_press) Module._cw_accessible_press(+e.dataset.index);
      });
    }
    e.className = 'a11y-item';
    return e;
  }

  Module.cwAccessible = function(lines) {
    var items = parse(lines);
    var scale = canvas.getBoundingClientRect().width / Math.max(1, canvas.width);
    var focused = document.activeElement && layer.contains(document.activeElement)
                      ? document.activeElement.textContent : null;
    var kids = layer.children;
    var liveCount = 0;
    items.forEach(function(item, i) {
      var e = kids[i];
      var tag = item.role == 'text' ? 'P' : 'BUTTON';
      if (!e || e.tagName != tag || (e.getAttribute('role') == 'switch') != (item.role == 'switch')) {
        var fresh = element(item, i);
        if (e) layer.replaceChild(fresh, e); else layer.appendChild(fresh);
        e = fresh;
      }
      e.dataset.index = i;
      if (e.textContent != item.name) e.textContent = item.name;
      if (item.role == 'switch') e.setAttribute('aria-checked', item.checked ? 'true' : 'false');
      if (item.role != 'text') e.disabled = !item.enabled;
      e.style.left = (item.x * scale) + 'px';
      e.style.top = (item.y * scale) + 'px';
      e.style.width = (item.w * scale) + 'px';
      e.style.height = (item.h * scale) + 'px';
      if (item.live) {  // the k-th live text of the screen, announced when it changes
        var k = liveCount++;
        if (lastLive[k] != item.name) live.textContent = item.name;
        lastLive[k] = item.name;
      }
    });
    while (kids.length > items.length) layer.removeChild(layer.lastChild);
    if (focused !== null && !layer.contains(document.activeElement)) {
      for (var k = 0; k < kids.length; ++k)
        if (kids[k].tagName == 'BUTTON' && kids[k].textContent == focused) { kids[k].focus(); break; }
    }
    document.body.dataset.accessibleItems = items.length;
  };

  // The camera-problem panel, in the page's language.
  var TEXTS = {
    en: {
      insecure: 'This page may not use a camera: it was not opened over https. Open the address serve-web --https prints, or use the demo cube or colour the cube by hand.',
      refused: 'The camera permission was refused. To scan, allow the camera for this site (the icon beside the address, then Permissions) and try again; or colour the cube by hand.',
      none: 'No camera was found on this device. Colour the cube by hand, or try the demo cube.',
      busy: 'The camera could not be opened; another app may be using it. Close it and try again, or colour the cube by hand.',
      stopped: 'The camera stopped sending pictures. Try again, or colour the cube by hand.',
      manual: 'Colour by hand', demo: 'Demo cube', retry: 'Try again'},
    de: {
      insecure: 'Diese Seite darf keine Kamera nutzen: Sie wurde nicht über https geöffnet. Öffne die Adresse, die serve-web --https anzeigt, oder nimm den Demo-Würfel oder färbe den Würfel von Hand.',
      refused: 'Der Kamerazugriff wurde abgelehnt. Erlaube zum Scannen die Kamera für diese Seite (Symbol neben der Adresse, dann Berechtigungen) und versuche es erneut, oder färbe den Würfel von Hand.',
      none: 'Auf diesem Gerät wurde keine Kamera gefunden. Färbe den Würfel von Hand oder probiere den Demo-Würfel.',
      busy: 'Die Kamera ließ sich nicht öffnen; vielleicht nutzt sie eine andere App. Schließe sie und versuche es erneut, oder färbe den Würfel von Hand.',
      stopped: 'Die Kamera liefert keine Bilder mehr. Versuche es erneut oder färbe den Würfel von Hand.',
      manual: 'Von Hand färben', demo: 'Demo-Würfel', retry: 'Erneut versuchen'},
    fr: {
      insecure: 'Cette page ne peut pas utiliser de caméra : elle n\'a pas été ouverte en https. Ouvrez l\'adresse affichée par serve-web --https, ou utilisez le cube de démonstration ou coloriez le cube à la main.',
      refused: 'L\'accès à la caméra a été refusé. Pour scanner, autorisez la caméra pour ce site (l\'icône à côté de l\'adresse, puis Autorisations) et réessayez, ou coloriez le cube à la main.',
      none: 'Aucune caméra n\'a été trouvée sur cet appareil. Coloriez le cube à la main ou essayez le cube de démonstration.',
      busy: 'La caméra n\'a pas pu être ouverte ; une autre application l\'utilise peut-être. Fermez-la et réessayez, ou coloriez le cube à la main.',
      stopped: 'La caméra n\'envoie plus d\'images. Réessayez ou coloriez le cube à la main.',
      manual: 'Colorier à la main', demo: 'Cube de démonstration', retry: 'Réessayer'},
    es: {
      insecure: 'Esta página no puede usar la cámara: no se abrió por https. Abre la dirección que muestra serve-web --https, o usa el cubo de demostración o colorea el cubo a mano.',
      refused: 'Se denegó el acceso a la cámara. Para escanear, permite la cámara para este sitio (el icono junto a la dirección, luego Permisos) y vuelve a intentarlo, o colorea el cubo a mano.',
      none: 'No se encontró ninguna cámara en este dispositivo. Colorea el cubo a mano o prueba el cubo de demostración.',
      busy: 'No se pudo abrir la cámara; puede que otra app la esté usando. Ciérrala y vuelve a intentarlo, o colorea el cubo a mano.',
      stopped: 'La cámara dejó de enviar imágenes. Vuelve a intentarlo o colorea el cubo a mano.',
      manual: 'Colorear a mano', demo: 'Cubo de demostración', retry: 'Reintentar'},
    it: {
      insecure: 'Questa pagina non può usare la fotocamera: non è stata aperta in https. Apri l\'indirizzo mostrato da serve-web --https, oppure usa il cubo dimostrativo o colora il cubo a mano.',
      refused: 'L\'accesso alla fotocamera è stato negato. Per scansionare, consenti la fotocamera per questo sito (l\'icona accanto all\'indirizzo, poi Autorizzazioni) e riprova, oppure colora il cubo a mano.',
      none: 'Su questo dispositivo non è stata trovata nessuna fotocamera. Colora il cubo a mano o prova il cubo dimostrativo.',
      busy: 'Impossibile aprire la fotocamera; forse la usa un\'altra app. Chiudila e riprova, oppure colora il cubo a mano.',
      stopped: 'La fotocamera ha smesso di inviare immagini. Riprova o colora il cubo a mano.',
      manual: 'Colora a mano', demo: 'Cubo dimostrativo', retry: 'Riprova'},
    pt: {
      insecure: 'Esta página não pode usar a câmera: não foi aberta por https. Abra o endereço mostrado por serve-web --https, ou use o cubo de demonstração ou pinte o cubo à mão.',
      refused: 'O acesso à câmera foi recusado. Para escanear, permita a câmera para este site (o ícone ao lado do endereço, depois Permissões) e tente de novo, ou pinte o cubo à mão.',
      none: 'Nenhuma câmera foi encontrada neste aparelho. Pinte o cubo à mão ou experimente o cubo de demonstração.',
      busy: 'Não foi possível abrir a câmera; outro app pode estar a usá-la. Feche-o e tente de novo, ou pinte o cubo à mão.',
      stopped: 'A câmera parou de enviar imagens. Tente de novo ou pinte o cubo à mão.',
      manual: 'Pintar à mão', demo: 'Cubo de demonstração', retry: 'Tentar de novo'},
    ja: {
      insecure: 'このページではカメラを使えません（https で開かれていません）。serve-web --https が表示するアドレスを開くか、デモキューブを使うか、手で色を付けてください。',
      refused: 'カメラへのアクセスが拒否されました。スキャンするには、このサイトのカメラを許可して（アドレスの横のアイコン→権限）もう一度お試しください。手で色を付けることもできます。',
      none: 'この端末にカメラが見つかりません。手で色を付けるか、デモキューブをお試しください。',
      busy: 'カメラを開けませんでした。別のアプリが使っているかもしれません。そのアプリを閉じてもう一度お試しいただくか、手で色を付けてください。',
      stopped: 'カメラから画像が届かなくなりました。もう一度お試しいただくか、手で色を付けてください。',
      manual: '手で色を付ける', demo: 'デモキューブ', retry: 'もう一度'},
    ko: {
      insecure: '이 페이지는 카메라를 쓸 수 없습니다(https로 열리지 않았습니다). serve-web --https가 알려 주는 주소를 열거나, 데모 큐브를 쓰거나, 손으로 색칠하세요.',
      refused: '카메라 접근이 거부되었습니다. 스캔하려면 이 사이트의 카메라를 허용한 뒤(주소 옆 아이콘 → 권한) 다시 시도하거나, 손으로 색칠하세요.',
      none: '이 기기에서 카메라를 찾지 못했습니다. 손으로 색칠하거나 데모 큐브를 써 보세요.',
      busy: '카메라를 열 수 없습니다. 다른 앱이 쓰고 있을 수 있습니다. 그 앱을 닫고 다시 시도하거나, 손으로 색칠하세요.',
      stopped: '카메라가 더 이상 화면을 보내지 않습니다. 다시 시도하거나 손으로 색칠하세요.',
      manual: '손으로 색칠', demo: '데모 큐브', retry: '다시 시도'},
    'zh-Hans': {
      insecure: '此页面不能使用相机：它不是通过 https 打开的。请打开 serve-web --https 显示的地址，或使用演示魔方，或手动涂色。',
      refused: '相机权限被拒绝。要扫描，请允许此网站使用相机（地址旁的图标 → 权限）后重试，或手动涂色。',
      none: '此设备上没有找到相机。请手动涂色，或试试演示魔方。',
      busy: '无法打开相机，可能有其他应用正在使用。请关闭它后重试，或手动涂色。',
      stopped: '相机不再传送画面。请重试，或手动涂色。',
      manual: '手动涂色', demo: '演示魔方', retry: '重试'},
    'zh-Hant': {
      insecure: '此頁面不能使用相機：它不是透過 https 開啟的。請開啟 serve-web --https 顯示的網址，或使用示範魔術方塊，或手動塗色。',
      refused: '相機權限被拒絕。要掃描，請允許此網站使用相機（網址旁的圖示 → 權限）後重試，或手動塗色。',
      none: '此裝置上沒有找到相機。請手動塗色，或試試示範魔術方塊。',
      busy: '無法開啟相機，可能有其他應用程式正在使用。請關閉它後重試，或手動塗色。',
      stopped: '相機不再傳送畫面。請重試，或手動塗色。',
      manual: '手動塗色', demo: '示範魔術方塊', retry: '重試'},
  };

  function texts() {
    var lang = document.documentElement.lang || 'en';
    return TEXTS[lang] || TEXTS[lang.split('-')[0]] || TEXTS.en;
  }

  // The page again with other parameters (the rest of the query kept).
  function reopen(changes) {
    var q = new URLSearchParams(location.search);
    Object.keys(changes).forEach(function(k) {
      if (changes[k] === null) q.delete(k); else q.set(k, changes[k]);
    });
    location.search = q.toString();
  }

  Module.cwCameraProblem = function(cause) {
    var t = texts();
    var panel = document.getElementById('camera-problem');
    document.getElementById('camera-problem-text').textContent = t[cause] || t.busy;
    var manual = document.getElementById('camera-manual');
    var demo = document.getElementById('camera-demo');
    var retry = document.getElementById('camera-retry');
    manual.textContent = t.manual;
    demo.textContent = t.demo;
    retry.textContent = t.retry;
    manual.onclick = function() { reopen({camera: 'none', screen: 'manual'}); };
    demo.onclick = function() { reopen({camera: 'demo', screen: null}); };
    retry.onclick = function() { location.reload(); };
    retry.hidden = cause == 'insecure' || cause == 'none';
    panel.hidden = false;
    document.body.dataset.cameraProblem = cause;
    manual.focus();
  };
})();
